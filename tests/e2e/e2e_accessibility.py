#!/usr/bin/env python3
"""A screen reader's look at the running program through AT-SPI: every control of a window has a
role and a name, boxes read back their values, a faulty box says its problem, buttons press
through their action and the picture says what it shows.

Usage: e2e_accessibility.py options | main | results | message | about
Exit status 0 when every check of the step holds; the failures are printed."""
import subprocess
import sys
import time

import pyatspi

# Roles that hold other controls and say nothing themselves.
CONTAINERS = {'filler', 'panel', 'frame', 'dialog', 'window', 'scroll pane', 'menu bar', 'popup menu',
              'list', 'separator', 'application', 'unknown'}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def wait(what, probe, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        try:
            found = probe()
        except Exception:  # the tree may change while it is read
            found = None
        if found:
            return found
        time.sleep(0.2)
    sys.exit('timed out waiting for ' + what)


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == 'Corvane':
            return app
    return None


def window(title):
    app = program()
    if app is None:
        return None
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        # A combo box's list is Qt's own and lies hidden.
        if child.getRoleName() != 'list':
            yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def controls(win):
    return [c for c in descendants(win) if showing(c) and c.getRoleName() not in CONTAINERS]


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def find(win, role, name):
    for c in descendants(win):
        if c.getRoleName() == role and c.name == name and showing(c):
            return c
    return None


def check_window(win):
    """Every showing control has a role and a name; a static label may be empty text."""
    seen = 0
    for c in controls(win):
        seen += 1
        role = c.getRoleName()
        check(role != '', 'a control without role in %s' % win.name)
        # Labels may be empty lines; an icon that only decorates needs no name.
        if role == 'label' or (role == 'image' and not c.getState().contains(pyatspi.STATE_FOCUSABLE)
                               and c.name == '' and c.description == ''):
            continue
        check(c.name.strip() != '', '%s without a name in %s (description "%s")' % (role, win.name, c.description))
    check(seen > 0, 'no controls found in ' + win.name)


def set_text(edit, text):
    edit.queryEditableText().setTextContents(text)


def press(node, action='Press', opens_modal=False):
    """Runs the named action. One that opens a modal window answers only when that window
    closes, so its missing answer is not waited for."""
    a = node.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == action:
            if not opens_modal:
                a.doAction(i)
                return True
            from gi.repository import Atspi, GLib
            Atspi.set_timeout(300, -1)
            try:
                a.doAction(i)
            except GLib.GError:
                pass
            Atspi.set_timeout(-1, -1)
            return True
    return check(False, '%s "%s" has no %s action' % (node.getRoleName(), node.name, action))


def focus_main_window():
    """Keys typed with xdotool go to the window with the X input focus."""
    main = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^Corvane$'], capture_output=True,
                          text=True).stdout.split()
    subprocess.run(['xdotool', 'windowfocus', '--sync', main[0]], check=False)


def step_options():
    win = wait('the Global Options window', lambda: window('Global Options'))
    check_window(win)
    edit = wait('the update period box', lambda: find(win, 'text', 'Check For Update Days Period'))
    check(text_of(edit) == '14', 'the update period reads "%s", not 14' % text_of(edit))
    set_text(edit, '2*(')
    problem = wait('a problem on the faulty box', lambda: edit.description if not edit.description.startswith('Default') else None)
    check('Error' in problem or problem != '', 'the faulty box tells no problem')
    set_text(edit, '14')
    wait('the mended box', lambda: edit.description.startswith('Default'))
    press(find(win, 'push button', 'Cancel'))
    wait('the Global Options window to close', lambda: window('Global Options') is None)


def step_main():
    win = wait('the main window', lambda: window('Corvane'))
    check_window(win)
    alpha = find(win, 'text', 'Alpha [°]')
    check(alpha is not None and text_of(alpha) == '30', 'the Alpha box does not read 30')
    picture = find(win, 'image', 'Field picture')
    if not check(picture is not None, 'no picture named "Field picture"'):
        return
    check(picture.description.startswith('Field strength, wedge 30°, wire A at 15.628 m, 3.19 m'),
          'the picture says "%s"' % picture.description)
    set_text(alpha, '45')
    wait('the picture to follow the wedge', lambda: 'wedge 45°' in picture.description)
    tau = find(win, 'text', 'Tau [C/m]')
    set_text(tau, '2*')
    wait('the faulty Tau box to tell its problem', lambda: tau.description != '')
    set_text(tau, '0.0017607981')
    wait('the mended Tau box', lambda: tau.description == '')
    # A point of the picture that the Results window, opened over it, leaves free.
    x, y, w, h = picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    results = window('Results')
    rx, ry, rw, rh = results.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) if results else (0, 0, 0, 0)
    corners = [(x + 15, y + 15), (x + w - 30, y + 15), (x + 15, y + h - 30), (x + w - 30, y + h - 30)]
    free = [(px, py) for px, py in corners if not (rx <= px < rx + rw and ry <= py < ry + rh)]
    if not check(free, 'the Results window covers the whole picture'):
        return
    subprocess.run(['xdotool', 'mousemove', str(free[0][0]), str(free[0][1])], check=True)
    wait('the read-out under the pointer', lambda: text_of(picture).startswith('x = '))
    check(picture.queryText().characterCount > 20, 'the read-out is "%s"' % text_of(picture))
    # The keyboard cursor: Tab's target, then Ctrl+Right places the cross in the middle.
    under_pointer = text_of(picture)
    focus_main_window()
    picture.queryComponent().grabFocus()
    wait('the focus in the picture', lambda: picture.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(['xdotool', 'key', '--clearmodifiers', 'ctrl+Right'], check=True)
    wait('the read-out at the keyboard cursor', lambda: text_of(picture) not in ('', under_pointer))
    at_cursor = text_of(picture)
    subprocess.run(['xdotool', 'key', '--clearmodifiers', 'ctrl+shift+Right'], check=True)
    wait('the read-out to follow the keyboard cursor', lambda: text_of(picture) not in ('', at_cursor))
    set_text(alpha, '30')


def step_results():
    win = wait('the Results window', lambda: window('Results'))
    check_window(win)
    fi = find(win, 'text', 'Fi [V], A [x1, y1]')
    if check(fi is not None, 'no field "Fi [V], A [x1, y1]"'):
        check(float(text_of(fi)) > 0, 'the potential of A reads "%s"' % text_of(fi))


def dialog_of(app, exclude=()):
    """The showing alert or dialog window of the program with a button, other than those given."""
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and showing(w) and w.getRoleName() in ('alert', 'dialog') and w not in exclude and \
                any(c.getRoleName() == 'push button' for c in descendants(w)):
            return w
    return None


def close_with_button(box, name=None):
    button = next((c for c in descendants(box) if c.getRoleName() == 'push button' and showing(c)
                   and (name is None or c.name == name)), None)
    if check(button is not None, 'the window "%s" has no button %s' % (box.name, name or '')):
        press(button)
        wait('the window "%s" to close' % box.name, lambda: not showing(box))


def step_message():
    win = wait('the main window', lambda: window('Corvane'))
    alpha = find(win, 'text', 'Alpha [°]')
    set_text(alpha, '2000')
    focus_main_window()
    alpha.queryComponent().grabFocus()
    box = alpha.parent
    wait('the focus in the Alpha box', lambda: any(n.getState().contains(pyatspi.STATE_FOCUSED) for n in (alpha, box)))
    subprocess.run(['xdotool', 'key', '--clearmodifiers', 'Return'], check=True)
    app = program()
    error = wait('the error message', lambda: dialog_of(app))
    check_window(error)
    texts = [c.name for c in descendants(error) if c.getRoleName() == 'label' and showing(c)]
    check(any('2000' in t for t in texts), 'the error message says "%s"' % ' | '.join(texts))
    close_with_button(error, 'OK')
    set_text(alpha, '30')
    # The program's own message window, from Help through the menu item's action.
    item = next((c for c in descendants(win) if c.getRoleName() == 'menu item' and c.name == 'View Messages...'), None)
    if check(item is not None, 'no menu item "View Messages..."'):
        press(item, 'Press', opens_modal=True)
        messages = wait('the message window', lambda: dialog_of(app))
        check_window(messages)
        close_with_button(messages)


def step_about():
    """The About window's grid is a table with a header row that reads back."""
    win = wait('the main window', lambda: window('Corvane'))
    item = next((c for c in descendants(win) if c.getRoleName() == 'menu item' and c.name == 'About...'), None)
    if not check(item is not None, 'no menu item "About..."'):
        return
    press(item, 'Press', opens_modal=True)
    about = wait('the About window', lambda: window('About'))
    check_window(about)
    grid = next((c for c in descendants(about) if c.getRoleName() == 'table'), None)
    if not check(grid is not None, 'the About window shows no table'):
        return
    table = grid.queryTable()
    check(table.nColumns == 2 and table.nRows > 3, 'the table has %d rows and %d columns' % (table.nRows, table.nColumns))
    header = table.getColumnHeader(0)
    check(header is not None and header.name == 'Item Name', 'the first column is headed "%s"' % (header.name if header else None))
    cell = table.getAccessibleAt(0, 1)
    check(cell is not None and cell.name != '', 'the first value reads "%s"' % (cell.name if cell else None))
    close_with_button(about, 'OK')


if __name__ == '__main__':
    {'options': step_options, 'main': step_main, 'results': step_results, 'message': step_message,
     'about': step_about}[sys.argv[1]]()
    for f in failures:
        print(sys.argv[1] + ': ' + f)
    sys.exit(1 if failures else 0)
