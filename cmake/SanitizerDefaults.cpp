// Leaks inside the system libraries that Qt loads (fonts, the session bus) and the collator Qt
// keeps for locale-aware sorting are not ours; the leak checker of the sanitizer build reads this
// list from the program and from every test program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:QCollator\n";
}
