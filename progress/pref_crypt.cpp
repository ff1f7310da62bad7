/*
 * Keeps typed values in the preference store as encrypted text. A setter formats its value, then
 * Encrypt pads, enciphers and Base64-encodes it; a getter takes the same path backwards and parses
 * the result. GetOne, GetList and SetList hold the shared handling, so most typed methods differ
 * just in format, parser, separator and fallback. The key material comes from the settings, and
 * the derived key is kept between calls behind a mutex. Reads and writes that fail are logged and
 * come back as a fallback, an empty result or false.
 */
#include "progress/pref_crypt.h"

#include <functional>
#include <future>
#include <mutex>

#include "platform/cipher.h"
#include "platform/world.h"
#include "progress/pref_text.h"

namespace calcora {

namespace {

// Part of the stored format: another count derives another key, and values written before could no
// longer be read.
constexpr int kIterations = 1000;

struct CipherParams {
    Bytes key;
    Bytes iv;
};

// The error text is optional; DeriveKeyAhead passes no place for it.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Copies the characters byte for byte, without converting them.
Bytes AsciiBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// What the derived key depends on. KeptKeyFor compares both fields to see whether the kept key
// still fits the settings; the initial vector is not part of it.
struct KeySource {
    std::string password;
    Bytes salt;
};

// The values themselves are never put into a message: they are the cipher's secret.
std::optional<KeySource> KeySourceOf(const Settings& settings, std::string* error) {
    // An empty setting counts as missing, and the first one found is the one named in the error.
    for (const char* name : {"PasswordHash", "SaltKey", "VIKey"}) {
        if (settings.GetString(name).empty()) {
            SetError(error, std::string("setting ") + name + " is missing");
            return std::nullopt;
        }
    }
    KeySource source{settings.GetString("PasswordHash"), AsciiBytes(settings.GetString("SaltKey"))};
    // The initial vector of CBC is exactly one cipher block long, so a shorter or longer setting
    // is refused before it reaches the cipher.
    if (settings.GetString("VIKey").size() != Cipher::kBlockSize) {
        SetError(error, "setting VIKey must be 16 characters");
        return std::nullopt;
    }
    if (source.salt.size() < 8) {
        SetError(error, "setting SaltKey must be at least 8 characters");
        return std::nullopt;
    }
    return source;
}

// The derivation is a thousand rounds of a hash, and every value read or written derives the
// key (a read twice): the last one is kept for as long as its settings stay the same. It may
// be under way on another thread (DeriveKeyAhead); whoever needs it first waits for it.
struct KeptKey {
    KeySource source;
    std::shared_future<std::optional<Bytes>> key;
};
// Guards `kept`, which several threads may look up, replace or drop. Derive waits for the key
// itself after the lock is released, on its own copy of the shared future.
std::mutex keptLock;
std::optional<KeptKey> kept;

// Returns the kept future when password and salt are unchanged, and otherwise starts a new
// derivation in its place. `how` matters just for a new one: a deferred request that finds a
// derivation under way on another thread joins it.
std::shared_future<std::optional<Bytes>> KeptKeyFor(KeySource source, std::launch how) {
    const std::lock_guard hold(keptLock);
    if (!kept || kept->source.password != source.password || kept->source.salt != source.salt) {
        // The lambda takes copies because `source` is moved into `kept` below, and because it may
        // run later or on another thread, after this call has returned.
        auto derive = [password = source.password, salt = source.salt] {
            return Cipher::Pbkdf2HmacSha1(password, salt, kIterations, Cipher::kKeySize);
        };
        kept = KeptKey{std::move(source), std::async(how, std::move(derive)).share()};
    }
    return kept->key;
}

// Gathers the key and the initial vector for one operation. With the deferred policy a key that
// nobody asked for ahead is computed inside the first get(), on the thread that calls it; later
// calls with the same settings find it ready.
std::optional<CipherParams> Derive(const Settings& settings, std::string* error) {
    auto source = KeySourceOf(settings, error);
    if (!source) return std::nullopt;
    const std::shared_future<std::optional<Bytes>> key = KeptKeyFor(*source, std::launch::deferred);
    if (!key.get()) {
        // Not kept: the next value read tries again.
        const std::lock_guard hold(keptLock);
        // Between the wait and this lock another thread may have put in a key for other settings.
        // The comparison makes sure that one is not thrown away.
        if (kept && kept->source.password == source->password &&
            kept->source.salt == source->salt) {
            kept.reset();
        }
        SetError(error, "key derivation failed");
        return std::nullopt;
    }
    // The vector is read from the settings afresh, so a change to it takes effect without a new
    // derivation.
    return CipherParams{*key.get(), AsciiBytes(settings.GetString("VIKey"))};
}

// Bytes that are not UTF-8 become U+FFFD, one for each broken sequence, so that a wrong key or
// a damaged value can never hand invalid text on.
std::string DecodeUtf8(const Bytes& bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        // The first byte gives the length of the sequence. 0x80 to 0xC1 and 0xF5 to 0xFF can start
        // none, so length stays 0 and the byte is replaced.
        const uint8_t b = bytes[i];
        size_t length = 0;
        uint8_t lo = 0x80, hi = 0xBF;
        if (b < 0x80) {
            length = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            // The second byte has a narrower range after four lead bytes: the limits for 0xE0 and
            // 0xF0 shut out overlong forms, the one for 0xED the surrogates, and the one for 0xF4
            // code points above U+10FFFF.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        }
        // Counts the bytes that belong together, at least the first one, so the outer loop moves
        // on even over a broken byte. For E2 82 41 it stops at 2: those two bytes become one
        // U+FFFD, and 41 is then read by itself as "A".
        size_t taken = 1;
        if (length > 1) {
            for (; taken < length && i + taken < bytes.size(); ++taken) {
                const uint8_t c = bytes[i + taken];
                const uint8_t low = taken == 1 ? lo : 0x80;
                const uint8_t high = taken == 1 ? hi : 0xBF;
                if (c < low || c > high) break;
            }
        }
        if (length != 0 && taken == length) {
            out.append(reinterpret_cast<const char*>(&bytes[i]), length);
        } else {
            out += "\xEF\xBF\xBD";
        }
        i += taken;
    }
    return out;
}

void LogNull(World& world, std::string_view key) {
    world.log().Info(std::string(key) + " is null");
}

// Writes the reason as an error and then the same "is null" line that an absent key gets, since
// the caller sees no value in either case.
void LogUnreadable(World& world, std::string_view key, const std::string& reason) {
    world.log().Error("PrefCrypt: " + std::string(key) + " cannot be read: " + reason);
    LogNull(world, key);
}

// Absent means that the plain text is empty, so a stored empty string cannot be told from a key
// without a value. Unreadable means that Decrypt failed.
enum class Probe { Absent, Present, Unreadable };

Probe ProbeKey(World& world, std::string_view key, std::string* error) {
    const auto plain = PrefCrypt::Decrypt(world.settings(), world.prefs().GetString(key), error);
    if (!plain) return Probe::Unreadable;
    return plain->empty() ? Probe::Absent : Probe::Present;
}

// The plain text under the key, after the presence test; nothing when absent or unreadable,
// both logged (an absent key only when logAbsent).
std::optional<std::string> ReadPlain(World& world, std::string_view key, bool logAbsent = true) {
    std::string error;
    switch (ProbeKey(world, key, &error)) {
        case Probe::Unreadable:
            LogUnreadable(world, key, error);
            return std::nullopt;
        case Probe::Absent:
            if (logAbsent) LogNull(world, key);
            return std::nullopt;
        case Probe::Present:
            break;
    }
    // Decrypted a second time because the probe hands on its verdict and not the text; the kept
    // key spares a second derivation.
    auto plain = PrefCrypt::Decrypt(world.settings(), world.prefs().GetString(key), &error);
    if (!plain) LogUnreadable(world, key, error);
    return plain;
}

// When encryption fails the store is not touched, and an earlier value under the key stays.
bool WritePlain(World& world, std::string_view key, std::string_view plain) {
    std::string error;
    const auto stored = PrefCrypt::Encrypt(world.settings(), plain, &error);
    if (!stored) {
        world.log().Error("PrefCrypt: " + std::string(key) + " not stored: " + error);
        return false;
    }
    world.prefs().SetString(key, *stored);
    return true;
}

// The templates below deduce T from this type, and deduction does not look through conversions.
// They therefore need a real std::function, such as kInt, and not the bare function
// pref_text::ParseInt.
template <class T>
using Parser = std::function<std::optional<T>(std::string_view)>;

// Gives the fallback for an absent, an unreadable and an unparsable value alike, so the result
// alone does not show whether something was stored; HasKey tells absence apart. The fallback must
// have exactly the type T of the parser, hence int32_t{0} and int64_t{0} at the calls.
template <class T>
T GetOne(World& world, std::string_view key, T fallback, const Parser<T>& parse,
         const char* typeName) {
    const auto plain = ReadPlain(world, key);
    if (!plain) return fallback;
    auto value = parse(*plain);
    if (!value) {
        LogUnreadable(world, key, std::string("does not parse as ") + typeName);
        return fallback;
    }
    return *value;
}

// All or nothing: with integers "1,x,3" gives no list, not one of 1 and 3, so a damaged entry
// cannot shift the ones after it.
template <class T>
std::optional<std::vector<T>> ParseList(std::string_view text, char separator,
                                        const Parser<T>& parse) {
    std::vector<T> out;
    for (std::string_view part : pref_text::Split(text, separator)) {
        auto value = parse(part);
        if (!value) return std::nullopt;
        out.push_back(*value);
    }
    return out;
}

// Every failure gives an empty list. SetList refuses to store an empty one, so an empty result
// does not stand for a list that was saved that way.
template <class T>
std::vector<T> GetList(World& world, std::string_view key, char separator, const Parser<T>& parse,
                       const char* typeName, bool logAbsent = true) {
    const auto plain = ReadPlain(world, key, logAbsent);
    if (!plain) return {};
    auto values = ParseList(*plain, separator, parse);
    if (!values) {
        LogUnreadable(world, key, std::string("does not parse as a list of ") + typeName);
        return {};
    }
    return *values;
}

template <class T, class Format>
bool SetList(World& world, std::string_view key, const std::vector<T>& values, char separator,
             Format format) {
    // An empty list would become an empty text, which reads back as absent. It is refused, and the
    // earlier value under the key stays as it was.
    if (values.empty()) {
        world.log().Error("PrefCrypt: " + std::string(key) + " not stored: the list is empty");
        return false;
    }
    std::vector<std::string> parts;
    parts.reserve(values.size());
    for (const T& v : values) parts.push_back(format(v));
    return WritePlain(world, key, pref_text::Join(parts, separator));
}

// Copies out the three values that Apply sets again. The two must cover the same parts, or a
// stored transform would not come back whole.
Placement PlacementOf(const Transform& t) {
    return Placement{t.position(), t.eulerAngles(), t.localScale()};
}

void Apply(Transform& t, const Placement& p) {
    t.SetPosition(p.position);
    t.SetEulerAngles(p.eulerAngles);
    t.SetLocalScale(p.localScale);
}

// Accepts any text, so a list of strings cannot fail in parsing.
const Parser<std::string> kText = [](std::string_view s) -> std::optional<std::string> {
    return std::string(s);
};
// Named std::function objects for the templates above, one for each stored type.
const Parser<int32_t> kInt = pref_text::ParseInt;
const Parser<int64_t> kLong = pref_text::ParseLong;
const Parser<float> kFloat = pref_text::ParseFloat;
const Parser<double> kDouble = pref_text::ParseDouble;
const Parser<bool> kBool = pref_text::ParseBool;
const Parser<DateTime> kDate = pref_text::ParseDate;
const Parser<glm::vec4> kColor = pref_text::ParseColor;
const Parser<glm::vec3> kVector3 = pref_text::ParseVector3;
const Parser<glm::vec2> kVector2 = pref_text::ParseVector2;
const Parser<Rect> kRect = pref_text::ParseRect;
const Parser<Placement> kPlacement = pref_text::ParsePlacement;

}  // namespace

// Starts the derivation on another thread, so that the first read or write finds it done or under
// way. Bad settings are passed over silently here; the first real use reports them. Dropping the
// returned future does not block, because `kept` holds another reference to it.
void PrefCrypt::DeriveKeyAhead(const Settings& settings) {
    if (auto source = KeySourceOf(settings, nullptr)) {
        KeptKeyFor(std::move(*source), std::launch::async);
    }
}

// The result is Base64, so the store holds plain characters. An error text is set on failure and
// nothing is logged here; that is left to WritePlain.
std::optional<std::string> PrefCrypt::Encrypt(const Settings& settings, std::string_view plainText,
                                              std::string* error) {
    const auto params = Derive(settings, error);
    if (!params) return std::nullopt;
    // With blocks of 16, a text of 5 bytes grows to 16 and one of 17 to 32, while 16 stays 16 and
    // 0 stays 0.
    Bytes data(plainText.begin(), plainText.end());
    // Zero padding up to whole blocks; whole blocks (and nothing) get none.
    data.resize((data.size() + Cipher::kBlockSize - 1) / Cipher::kBlockSize * Cipher::kBlockSize,
                0);
    const auto cipherText = Cipher::AesCbcEncrypt(params->key, params->iv, data);
    if (!cipherText) {
        SetError(error, "encryption failed");
        return std::nullopt;
    }
    return Cipher::Base64Encode(*cipherText);
}

// Undoes Encrypt in reverse order: Base64, cipher, then padding. Each step has its own error text,
// so the log shows how far a damaged value got.
std::optional<std::string> PrefCrypt::Decrypt(const Settings& settings,
                                              std::string_view encryptedText, std::string* error) {
    const auto params = Derive(settings, error);
    if (!params) return std::nullopt;
    const auto cipherText = Cipher::Base64Decode(encryptedText);
    if (!cipherText) {
        SetError(error, "not Base64");
        return std::nullopt;
    }
    // CBC works on whole blocks, so 24 bytes, for example, are refused before the cipher sees
    // them.
    if (cipherText->size() % Cipher::kBlockSize != 0) {
        SetError(error, "not a whole number of cipher blocks");
        return std::nullopt;
    }
    const auto plain = Cipher::AesCbcDecrypt(params->key, params->iv, *cipherText);
    if (!plain) {
        SetError(error, "decryption failed");
        return std::nullopt;
    }
    std::string text = DecodeUtf8(*plain);
    // The padding goes as trailing zero characters. A plain text must therefore not end in one of
    // its own, which would be cut off with it. A text of nothing but zeros becomes empty.
    const size_t end = text.find_last_not_of('\0');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

// True when the value decrypts to a text that is not empty. An unreadable value logs its error and
// counts as not there; an absent one logs nothing.
bool PrefCrypt::HasKey(World& world, std::string_view key) {
    std::string error;
    const Probe probe = ProbeKey(world, key, &error);
    if (probe == Probe::Unreadable) {
        world.log().Error("PrefCrypt: " + std::string(key) + " cannot be read: " + error);
    }
    return probe == Probe::Present;
}

// Needs no cipher: the key names are stored as they are, and just the values are encrypted.
void PrefCrypt::DeleteKey(World& world, std::string_view key) {
    world.prefs().DeleteKey(key);
}

// Empties the whole preference store, including values written to it without encryption, such as
// the player's level and experience.
void PrefCrypt::DeleteAll(World& world) {
    world.prefs().DeleteAll();
}

// An empty value is stored without an error but reads back as absent.
bool PrefCrypt::SetString(World& world, std::string_view key, std::string_view value) {
    return WritePlain(world, key, value);
}

std::optional<std::string> PrefCrypt::GetString(World& world, std::string_view key) {
    return ReadPlain(world, key);
}

bool PrefCrypt::SetStringArray(World& world, std::string_view key,
                               const std::vector<std::string>& values) {
    return SetList(world, key, values, ',', [](const std::string& s) { return s; });
}

// Tells an absent or unreadable list apart from a list by returning nothing, where the other list
// getters return an empty vector.
std::optional<std::vector<std::string>> PrefCrypt::GetStringArray(World& world,
                                                                  std::string_view key) {
    const auto plain = ReadPlain(world, key);
    if (!plain) return std::nullopt;
    return ParseList(*plain, ',', kText);
}

bool PrefCrypt::SetInt(World& world, std::string_view key, int32_t value) {
    return WritePlain(world, key, pref_text::FormatInt(value));
}
int32_t PrefCrypt::GetInt(World& world, std::string_view key) {
    return GetOne(world, key, int32_t{0}, kInt, "an integer");
}
bool PrefCrypt::SetIntArray(World& world, std::string_view key,
                            const std::vector<int32_t>& values) {
    return SetList(world, key, values, ',', pref_text::FormatInt);
}
// The one list getter that does not log an absent key; an unreadable value is still logged.
std::vector<int32_t> PrefCrypt::GetIntArray(World& world, std::string_view key) {
    return GetList(world, key, ',', kInt, "integers", false);
}

bool PrefCrypt::SetLong(World& world, std::string_view key, int64_t value) {
    return WritePlain(world, key, pref_text::FormatInt(value));
}
int64_t PrefCrypt::GetLong(World& world, std::string_view key) {
    return GetOne(world, key, int64_t{0}, kLong, "a long integer");
}
bool PrefCrypt::SetLongArray(World& world, std::string_view key,
                             const std::vector<int64_t>& values) {
    return SetList(world, key, values, ',', pref_text::FormatInt);
}
std::vector<int64_t> PrefCrypt::GetLongArray(World& world, std::string_view key) {
    return GetList(world, key, ',', kLong, "long integers");
}

bool PrefCrypt::SetFloat(World& world, std::string_view key, float value) {
    return WritePlain(world, key, pref_text::FormatFloat(value));
}
float PrefCrypt::GetFloat(World& world, std::string_view key) {
    return GetOne(world, key, 0.0f, kFloat, "a float");
}
bool PrefCrypt::SetFloatArray(World& world, std::string_view key,
                              const std::vector<float>& values) {
    return SetList(world, key, values, ',', pref_text::FormatFloat);
}
std::vector<float> PrefCrypt::GetFloatArray(World& world, std::string_view key) {
    return GetList(world, key, ',', kFloat, "floats");
}

bool PrefCrypt::SetDouble(World& world, std::string_view key, double value) {
    return WritePlain(world, key, pref_text::FormatDouble(value));
}
double PrefCrypt::GetDouble(World& world, std::string_view key) {
    return GetOne(world, key, 0.0, kDouble, "a double");
}
bool PrefCrypt::SetDoubleArray(World& world, std::string_view key,
                               const std::vector<double>& values) {
    return SetList(world, key, values, ',', pref_text::FormatDouble);
}
std::vector<double> PrefCrypt::GetDoubleArray(World& world, std::string_view key) {
    return GetList(world, key, ',', kDouble, "doubles");
}

bool PrefCrypt::SetBool(World& world, std::string_view key, bool value) {
    return WritePlain(world, key, pref_text::FormatBool(value));
}
bool PrefCrypt::GetBool(World& world, std::string_view key) {
    return GetOne(world, key, false, kBool, "a boolean");
}
bool PrefCrypt::SetBoolArray(World& world, std::string_view key, const std::vector<bool>& values) {
    return SetList(world, key, values, ',', pref_text::FormatBool);
}
std::vector<bool> PrefCrypt::GetBoolArray(World& world, std::string_view key) {
    return GetList(world, key, ',', kBool, "booleans");
}

// Setter and getter must keep to a matching pair of pref_text functions, as the stored text
// carries no mark of its type.
bool PrefCrypt::SetDate(World& world, std::string_view key, const DateTime& value) {
    return WritePlain(world, key, pref_text::FormatDate(value));
}
// The fallback is a default-made DateTime, which a caller has to tell from a stored date with
// HasKey.
DateTime PrefCrypt::GetDate(World& world, std::string_view key) {
    return GetOne(world, key, DateTime(), kDate, "a date");
}
bool PrefCrypt::SetDateArray(World& world, std::string_view key,
                             const std::vector<DateTime>& values) {
    return SetList(world, key, values, ',', pref_text::FormatDate);
}
std::vector<DateTime> PrefCrypt::GetDateArray(World& world, std::string_view key) {
    return GetList(world, key, ',', kDate, "dates");
}

bool PrefCrypt::SetColor(World& world, std::string_view key, const glm::vec4& value) {
    return WritePlain(world, key, pref_text::FormatColor(value));
}
glm::vec4 PrefCrypt::GetColor(World& world, std::string_view key) {
    return GetOne(world, key, glm::vec4(0.0f), kColor, "a colour");
}
// From here on the lists are joined with a space and not with a comma. Setter and getter must name
// the same separator, or the stored text is cut in the wrong places.
bool PrefCrypt::SetColorArray(World& world, std::string_view key,
                              const std::vector<glm::vec4>& values) {
    return SetList(world, key, values, ' ', pref_text::FormatColor);
}
std::vector<glm::vec4> PrefCrypt::GetColorArray(World& world, std::string_view key) {
    return GetList(world, key, ' ', kColor, "colours");
}

bool PrefCrypt::SetVector3(World& world, std::string_view key, const glm::vec3& value) {
    return WritePlain(world, key, pref_text::FormatVector3(value));
}
glm::vec3 PrefCrypt::GetVector3(World& world, std::string_view key) {
    return GetOne(world, key, glm::vec3(0.0f), kVector3, "a vector");
}
bool PrefCrypt::SetVector3Array(World& world, std::string_view key,
                                const std::vector<glm::vec3>& values) {
    return SetList(world, key, values, ' ', pref_text::FormatVector3);
}
std::vector<glm::vec3> PrefCrypt::GetVector3Array(World& world, std::string_view key) {
    return GetList(world, key, ' ', kVector3, "vectors");
}

bool PrefCrypt::SetVector2(World& world, std::string_view key, const glm::vec2& value) {
    return WritePlain(world, key, pref_text::FormatVector2(value));
}
glm::vec2 PrefCrypt::GetVector2(World& world, std::string_view key) {
    return GetOne(world, key, glm::vec2(0.0f), kVector2, "a vector");
}
bool PrefCrypt::SetVector2Array(World& world, std::string_view key,
                                const std::vector<glm::vec2>& values) {
    return SetList(world, key, values, ' ', pref_text::FormatVector2);
}
std::vector<glm::vec2> PrefCrypt::GetVector2Array(World& world, std::string_view key) {
    return GetList(world, key, ' ', kVector2, "vectors");
}

bool PrefCrypt::SetRect(World& world, std::string_view key, const Rect& value) {
    return WritePlain(world, key, pref_text::FormatRect(value));
}
Rect PrefCrypt::GetRect(World& world, std::string_view key) {
    return GetOne(world, key, Rect{}, kRect, "a rectangle");
}
bool PrefCrypt::SetRectArray(World& world, std::string_view key, const std::vector<Rect>& values) {
    return SetList(world, key, values, ' ', pref_text::FormatRect);
}
std::vector<Rect> PrefCrypt::GetRectArray(World& world, std::string_view key) {
    return GetList(world, key, ' ', kRect, "rectangles");
}

// Stores a snapshot of the placement, not a link to the object: later moves of the transform do
// not reach the store.
bool PrefCrypt::SetTransform(World& world, std::string_view key, const Transform& value) {
    return WritePlain(world, key, pref_text::FormatPlacement(PlacementOf(value)));
}

// The target is changed after the whole placement has been parsed, so on failure it stays as it
// was and the result is null. On success the result points at the target itself, not at a new
// object.
Transform* PrefCrypt::GetTransform(World& world, std::string_view key, Transform& target) {
    const auto plain = ReadPlain(world, key);
    if (!plain) return nullptr;
    const auto placement = pref_text::ParsePlacement(*plain);
    if (!placement) {
        LogUnreadable(world, key, "does not parse as a placement");
        return nullptr;
    }
    Apply(target, *placement);
    return &target;
}

bool PrefCrypt::SetTransformArray(World& world, std::string_view key,
                                  const std::vector<const Transform*>& values) {
    // Checked before anything is formatted, because the formatter below dereferences each pointer.
    // One missing object refuses the whole list, which keeps stored placements and objects in
    // step.
    for (const Transform* t : values) {
        if (!t) {
            world.log().Error("PrefCrypt: " + std::string(key) + " not stored: a missing object");
            return false;
        }
    }
    return SetList(world, key, values, ' ',
                   [](const Transform* t) { return pref_text::FormatPlacement(PlacementOf(*t)); });
}

// Placements and targets are matched by position, so the targets must be passed in the order in
// which they were stored.
bool PrefCrypt::GetTransformArray(World& world, std::string_view key,
                                  const std::vector<Transform*>& targets) {
    const auto plain = ReadPlain(world, key);
    if (!plain) return false;
    const auto placements = ParseList(*plain, ' ', kPlacement);
    if (!placements) {
        LogUnreadable(world, key, "does not parse as a list of placements");
        return false;
    }
    // Two placements for three targets set the first two, leave the third alone and return false.
    // Three placements for two targets ignore the last one and return true.
    const size_t n = std::min(placements->size(), targets.size());
    for (size_t i = 0; i < n; ++i) {
        // A null target is passed over but still uses up its placement, so the ones after it keep
        // their own.
        if (targets[i]) Apply(*targets[i], (*placements)[i]);
    }
    if (placements->size() < targets.size()) {
        world.log().Error("PrefCrypt: " + std::string(key) + " holds " +
                          std::to_string(placements->size()) + " placements for " +
                          std::to_string(targets.size()) + " targets");
        return false;
    }
    return true;
}

}  // namespace calcora
