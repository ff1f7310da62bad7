/*
 * Keeps named content in one sorted map per kind and answers lookups by string_view without
 * building a key string. A Register call stores or replaces an entry, and the Load calls give back
 * null or nullopt for a name they don't find. Templates and meshes are held as functions: a
 * template runs at every Instantiate, a mesh builder once, its result then shared. Texts alone
 * fall back to disk, and what is read there is not kept, so each such load reads the file again.
 */
#include "platform/resources.h"

#include <fstream>
#include <sstream>

#include "platform/world.h"

namespace calcora {

Resources::Resources(World& world) : world_(world) {
    RegisterMesh("Cube", [] {
        MeshData cube;
        cube.AddBevelledBox({0, 0, 0}, {1, 1, 1}, 0.06f);
        return cube;
    });
    RegisterMesh("Box", [] {
        MeshData box;
        box.AddBox({0, 0, 0}, {1, 1, 1});
        return box;
    });
    RegisterMesh("Slab", [] {
        MeshData slab;
        slab.AddBox({0, 0, 0}, {1, 0.1f, 1});
        return slab;
    });
    RegisterMesh("Sphere", [] {
        MeshData sphere;
        sphere.AddSphere({0, 0, 0}, 0.5f, 6, 10);
        return sphere;
    });
}

void Resources::RegisterTemplate(std::string path, Template build) {
    templates_[std::move(path)] = std::move(build);
}

bool Resources::HasTemplate(std::string_view path) const {
    return templates_.find(path) != templates_.end();
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        world_.log().Error("Template not found: " + std::string(path));
        return nullptr;
    }
    // Lives until the template has returned, so the whole tree is built within one scope.
    World::BuildScope scope(world_);
    return it->second(world_, parent);
}

void Resources::RegisterMaterial(std::string path, Material material) {
    // Has to come before the next line, which moves `path` away.
    if (material.name.empty()) material.name = path;
    materials_[std::move(path)] = std::make_shared<Material>(std::move(material));
}

std::shared_ptr<Material> Resources::LoadMaterial(std::string_view path) const {
    auto it = materials_.find(path);
    return it == materials_.end() ? nullptr : it->second;
}

void Resources::RegisterMesh(std::string name, std::function<MeshData()> build) {
    // A replaced entry loses its made mesh in place: a reference kept from LoadMesh then reads
    // null until the name is loaded again.
    meshes_[std::move(name)] = MeshEntry{std::move(build), nullptr};
}

const std::shared_ptr<const MeshData>& Resources::LoadMesh(std::string_view name) const {
    // Static, so the reference returned for an unknown name outlives the call.
    static const std::shared_ptr<const MeshData> kNone;
    auto it = meshes_.find(name);
    if (it == meshes_.end()) return kNone;
    const MeshEntry& entry = it->second;
    if (!entry.made) entry.made = std::make_shared<const MeshData>(entry.build());
    return entry.made;
}

void Resources::RegisterSprite(std::string path, Sprite sprite) {
    if (sprite.name.empty()) sprite.name = path;
    sprites_[std::move(path)] = std::make_shared<Sprite>(std::move(sprite));
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) const {
    auto it = sprites_.find(path);
    return it == sprites_.end() ? nullptr : it->second;
}

void Resources::RegisterText(std::string path, std::string text) {
    texts_[std::move(path)] = std::move(text);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (auto it = texts_.find(path); it != texts_.end()) return it->second;
    if (assetsDir_.empty() || path.empty()) return std::nullopt;
    // Resource paths name content inside the assets folder, never outside it.
    const std::filesystem::path relative(path);
    // Joining an absolute path with `/` would drop assetsDir_ altogether.
    if (relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        // Compared part by part: "a/../b" is refused, "a..b" passes.
        if (part == "..") return std::nullopt;
    }
    // The first regular file wins, and the extension is added to the whole name: "a.b" tries a.b,
    // a.b.txt, then a.b.json.
    for (const char* extension : {"", ".txt", ".json"}) {
        std::filesystem::path file = assetsDir_ / relative;
        file += extension;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

}  // namespace calcora
