#!/usr/bin/python3
"""Lists what a screen reader learns about Skarvel through AT-SPI, pressing buttons through
their accessible actions as a screen reader user would: the start window; the air-handling-unit
window opened by its plant picture; the order wizard opened by the order button, on its first
page and on the customer-data page. For each object: role, name, description, the caption it
is labelled by, its actions.
Run by run-atspi-check.sh, which starts the program under Xvfb with an accessibility bus."""
import sys
import time

import pyatspi


def find_application(name, attempts=50):
    for _ in range(attempts):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == name:
                return app
        time.sleep(0.2)
    sys.exit(f"no application {name} on the accessibility bus")


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return None


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def describe(node):
    parts = [node.getRoleName()]
    if node.name:
        parts.append(f"name={node.name!r}")
    if node.description:
        parts.append(f"description={node.description!r}")
    caption = labelled_by(node)
    if caption:
        parts.append(f"labelled-by={caption!r}")
    names = actions(node)
    if names:
        parts.append(f"actions={names}")
    return " ".join(parts)


def dump(node, depth=0):
    print("  " * depth + describe(node))
    for child in node:
        if child is not None:
            dump(child, depth + 1)


def window(app, name):
    for _ in range(50):
        for frame in app:
            if frame is not None and frame.name == name and frame.getState().contains(pyatspi.STATE_SHOWING):
                return frame
        time.sleep(0.2)
    sys.exit(f"no window {name!r}")


def press(node, name):
    for child in node:
        if child is None:
            continue
        if child.name == name and "Press" in actions(child):
            child.queryAction().doAction(actions(child).index("Press"))
            return True
        if press(child, name):
            return True
    return False


def main():
    app = find_application("skarvel")
    start = window(app, "Skarvel")
    print("== start window")
    dump(start)
    if not press(start, "Agregat skraplający do klimatyzacji"):
        sys.exit("the plant picture has no press action")
    print("== after pressing 'Agregat skraplający do klimatyzacji'")
    plant = window(app, "Skarvel ")
    dump(plant)
    if not press(plant, "Złóż zamówienie..."):
        sys.exit("the order button has no press action")
    wizard = window(app, "Zamówienie")
    print("== after pressing 'Złóż zamówienie...'")
    dump(wizard)
    if not press(wizard, "Dalej"):
        sys.exit("'Dalej' has no press action")
    time.sleep(0.5)
    print("== after pressing 'Dalej'")
    dump(wizard)


main()
