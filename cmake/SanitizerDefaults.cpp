// Leaks inside the system libraries that Qt loads (fonts, the session bus) and the collator Qt
// keeps for locale-aware sorting are not ours; the leak checker of the sanitizer build reads this
// list from the program and from every test program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:QCollator\n";
}

// Qt hands work and events between its threads with its own locks and atomics inside its
// libraries, the sound server's client library starts and wakes its thread with atomics and event
// descriptors of its own, and the C library guards its time zone with a lock of its own: the
// thread checker sees none of them, and what it reports inside them is theirs.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so\n"
           "called_from_lib:libQt6Gui.so\n"
           "called_from_lib:libQt6Network.so\n"
           "called_from_lib:libglib-2.0.so\n"
           "called_from_lib:libdbus-1.so\n"
           "race:libQt6Core.so\n"
           "race:libQt6Gui.so\n"
           "race:libQt6Network.so\n"
           "race:libglib-2.0.so\n"
           "race:libdbus-1.so\n"
           "race:libpulse.so\n"
           "race:libpulsecommon\n"
           "race:tzset_internal\n";
}
