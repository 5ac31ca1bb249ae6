// Leaks inside the system libraries that Qt loads (fonts, the session bus) are not ours; the
// leak checker of the sanitizer build reads this list from every test program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n";
}
