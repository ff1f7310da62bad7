// The drawing tests open the GL driver in this process. Under the sanitizers the driver's and
// the sound codecs' allocations, held for the whole process, read as leaks at exit; the game's
// own code is leak-checked by every other test program, which runs the same scenes in process.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
