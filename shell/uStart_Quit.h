// The end of the program asked for at any moment: by the "Exit" parameter, by the main window
// closing, or by a termination signal. The request ends every running event loop, modal ones
// included, and makes the main loop end as soon as it runs, so that shutdown follows in order.
#pragma once

class QWidget;

// Asks the program to end. Loops that run now end; loops started before the main loop runs end
// at once, so nothing waits for an answer on the way out.
void RequestQuit();
// Whether the end of the program has been asked for.
bool QuitRequested();
// Runs the main event loop; returns at once when the end was asked for before it ran.
int RunMainLoop();
// The program ends once Form has closed, whatever other windows are still shown.
void QuitWhenClosed(QWidget* Form);

// SIGTERM, SIGINT and SIGHUP become a RequestQuit on the GUI thread, handled by the next event
// loop that runs. A repeated signal after that ends the process at once, for a shutdown that
// hangs. Call once, on the GUI thread, after the application object exists.
void InstallQuitSignals();
// Puts the default actions back and closes the signal channel.
void RemoveQuitSignals();
// Forgets an earlier request, for a new start in the same process (tests).
void ResetQuitRequest();
