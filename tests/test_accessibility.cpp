// Screen readers and the keyboard: what the accessibility tree tells about every control of the
// configuration windows, the price labels and the tool buttons; the start window's pictures as
// buttons and links; a whole order, from the plant choice to printing, by keyboard alone; the
// frame that shows where the keyboard focus is; and Escape.
#include "app/about_box.h"
#include "app/about_box_holder.h"
#include "app/program.h"
#include "app/start_window.h"
#include "printing/fax_printing.h"
#include "settings/salesperson.h"
#include "support/link_catcher.h"
#include "support/typing.h"
#include "support/wizard_driver.h"
#include "support/working_files.h"
#include "user_actions.h"
#include "window_fixture.h"
#include "wizard/order_wizard.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QTextEdit>
#include <QToolButton>

using app::Program;

namespace {

// Walks the accessibility tree breadth first: the window comes first, parents come before their
// children, and siblings keep their child order. Tests that compare whole lists of names rely on
// this order.
QList<QAccessibleInterface*> accessibleTree(QWidget* window)
{
    QList<QAccessibleInterface*> nodes{QAccessible::queryAccessibleInterface(window)};
    // The list grows while it is walked, so the loop goes by index and reads size() anew on each
    // round; appending can move the list's storage, which would leave an iterator dangling.
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        for (int child = 0; child < nodes[i]->childCount(); ++child)
            nodes << nodes[i]->child(child);
    }
    return nodes;
}

// Keeps the nodes in the order in which they came, so a result taken from accessibleTree is still
// in tree order.
QList<QAccessibleInterface*> withRole(const QList<QAccessibleInterface*>& nodes, QList<QAccessible::Role> roles)
{
    QList<QAccessibleInterface*> found;
    for (QAccessibleInterface* node : nodes) {
        if (roles.contains(node->role()))
            found << node;
    }
    return found;
}

// The one interface that the relation points to from this node.
QAccessibleInterface* related(QAccessibleInterface* node, QAccessible::Relation relation)
{
    const auto relations = node->relations(relation);
    // No relation and several relations both give nullptr, so a control with two labels fails a
    // test just as one with none does.
    return relations.size() == 1 ? relations.first().first : nullptr;
}

// The caption stands on the node's row, to its left.
bool captionOnRow(QAccessibleInterface* caption, QAccessibleInterface* node)
{
    const QRect captionRect = caption->rect();
    const QRect nodeRect = node->rect();
    // The caption must end before the node begins: one from x 10, 90 wide, has its right() at 99
    // and passes for a node starting at 100. Vertically only the caption's middle counts, so a
    // label may be taller or shorter than its control.
    return captionRect.right() < nodeRect.left() && captionRect.center().y() >= nodeRect.top()
           && captionRect.center().y() <= nodeRect.bottom();
}

QString name(QAccessibleInterface* node)
{
    return node->text(QAccessible::Name);
}

// Fills the data table shared by the tests that run once per window kind. The name in countColumn
// must be the one that the test later gives to QFETCH.
void addWindowKinds(const char* countColumn, int airHandlingUnit, int coldStore, int chiller)
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<int>(countColumn);
    QTest::newRow("air-handling unit") << WindowKind::AirHandlingUnit << airHandlingUnit;
    QTest::newRow("cold store") << WindowKind::ColdStore << coldStore;
    QTest::newRow("chiller") << WindowKind::Chiller << chiller;
}

// Keys go where a keyboard sends them: to an open menu, else to the widget with the focus.
// False where nothing has the keyboard focus.
[[nodiscard]] bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // QTest::keyClick sends the key straight to the widget it is given, so the choice between
    // popup and focused widget, which the desktop makes for a real keyboard, has to be made here.
    QWidget* target =
        QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    if (!target)
        return false;
    QTest::keyClick(target, Qt::Key(key), modifiers);
    // Lets the events that the key has queued run, so that the caller sees the focus and the
    // windows as they are after the key.
    QApplication::processEvents();
    return true;
}

// Sends the whole text to the widget that has the focus at the start. Unlike press, it does not
// look for an open popup.
[[nodiscard]] bool typeKeys(const QString& text)
{
    if (!QApplication::focusWidget())
        return false;
    support::typeKeys(QApplication::focusWidget(), text);
    return true;
}

// Counts a focus on a child as well, since a compound control may give the focus to a widget
// inside it. The control must not be null, which tabTo checks before calling.
bool focusIsOn(const QWidget* control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

// Presses Tab until the named control of the active window has the focus; false where it
// never gets it.
[[nodiscard]] bool tabTo(const char* name)
{
    // The search starts from the active window, so a test that has just opened a window must wait
    // for its activation before it calls this.
    QWidget* window = QApplication::activeWindow();
    QWidget* control = window ? window->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    if (!control)
        return false;
    // A control that already has the focus takes no press at all. The limit of 40 ends the search
    // where Tab goes round without reaching the control.
    for (int presses = 0; presses < 40 && !focusIsOn(control); ++presses) {
        if (!press(Qt::Key_Tab))
            return false;
    }
    return focusIsOn(control);
}

// The control shows the keyboard focus frame: the highlight colour all along its edge, over
// whatever the control draws there.
bool framed(QWidget* control)
{
    const QImage look = user::lookOf(control);
    // The Active colour group is named outright, so the expected colour does not depend on the
    // palette's current group.
    const QColor highlight = control->palette().color(QPalette::Active, QPalette::Highlight);
    // The middles of the four sides, and a point one pixel in from the corner, which a frame only
    // one pixel thick would miss. For a look of 100 x 20 these are (0,10), (99,10), (50,0),
    // (50,19) and (1,1).
    const QPoint edgePoints[] = {{0, look.height() / 2},
                                 {look.width() - 1, look.height() / 2},
                                 {look.width() / 2, 0},
                                 {look.width() / 2, look.height() - 1},
                                 {1, 1}};
    for (const QPoint point : edgePoints) {
        if (look.pixelColor(point) != highlight)
            return false;
    }
    return true;
}

// The wizard shown by an order and turned to the page, as clicks turn it; the customer data
// filled in from the customer page on.
[[nodiscard]] bool openWizardOn(support::WizardDriver& driver, int step)
{
    const QStringList summary{QString(), QString::fromUtf8("Przeznaczenie agregatu:                 Chiller")};
    // The three calls run in this order and stop at the first that fails, so no button is clicked
    // in a wizard that has not been opened.
    if (!driver.start() || !driver.reset() || !driver.order(summary))
        return false;
    // The first click leads to page 1, where the customer data must be in place before the next
    // click. For step 3 the loop then adds the clicks to pages 2 and 3, three in all; for step 0
    // there is none.
    if (step >= 1) {
        driver.click("dalej_bt");
        driver.fillInCustomer();
    }
    for (int page = 2; page <= step; ++page)
        driver.click("dalej_bt");
    // A page that refuses to turn leaves the wizard on an earlier step, and the comparison reports
    // that as a failure to the caller.
    return driver.wizard()->wizardStep() == step;
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data fills the table for
// the one of the same name, which then runs once per row. The tests build their own windows,
// Program or wizard driver, so widgets do not pass from one to the next; the working folder and
// the application's settings are common to them.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlAnnouncesItsCaption_data();
    void everyControlAnnouncesItsCaption();
    void everyPriceNamesItsRow_data();
    void everyPriceNamesItsRow();
    void toolButtonsNamedByTheirHints_data();
    void toolButtonsNamedByTheirHints();
    void startPicturesAreButtonsAndLinks();
    void startWindowByKeyboard_data();
    void startWindowByKeyboard();
    void startLinksByKeyboard_data();
    void startLinksByKeyboard();
    void orderByKeyboardAlone();
    void tabShowsFocusOnEveryControl_data();
    void tabShowsFocusOnEveryControl();
    void clickShowsNoFocusFrame_data();
    void clickShowsNoFocusFrame();
    void escapeHidesTheWizardAsItIs_data();
    void escapeHidesTheWizardAsItIs();
    void escapeClosesTheAboutBox();
    void escapeInAnOpenListClosesTheListOnly();
};

void AccessibilityTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    // Qt Test calls this slot once, before the first test. mkpath also succeeds where the folder
    // is already there, so a repeated run passes.
    QVERIFY(QDir().mkpath(QStringLiteral("temp")));
    // The orders here are past the question for the salesperson's name.
    settings::noteSalespersonAsked();
}

void AccessibilityTest::everyControlAnnouncesItsCaption_data()
{
    // The number of drop-down lists and spin boxes expected in each window. A control that drops
    // out of the accessibility tree would otherwise go unnoticed, as the test's loop sees just
    // those it finds.
    addWindowKinds("controls", 17, 16, 11);
}

void AccessibilityTest::everyControlAnnouncesItsCaption()
{
    QFETCH(WindowKind, kind);
    QFETCH(int, controls);
    auto window = makeWindow(kind);
    // The row checks compare screen rectangles, so the window is shown before the tree is read.
    showActive(window.get());
    const auto tree = accessibleTree(window.get());
    const auto found = withRole(tree, {QAccessible::ComboBox, QAccessible::SpinBox});
    QCOMPARE(found.size(), controls);
    for (QAccessibleInterface* control : found) {
        QAccessibleInterface* caption = related(control, QAccessible::Label);
        QVERIFY2(caption, qPrintable(control->object()->objectName()));
        // Spaces around the label's text are cut off before the comparison, so the accessible name
        // has to be the caption without them.
        const QString captionText = name(caption).trimmed();
        QCOMPARE(static_cast<QWidget*>(control->object())->accessibleName(), captionText);
        // On Linux Qt names a drop-down list by its text and announces the caption through
        // the label relation; a spin box carries the caption as its name.
        if (control->role() == QAccessible::SpinBox)
            QCOMPARE(name(control), captionText);
        QVERIFY2(captionOnRow(caption, control), qPrintable(name(control)));
        // The relation is checked from the caption's side too: it must lead back to the same
        // control, and to that one alone.
        QAccessibleInterface* labelled = related(caption, QAccessible::Labelled);
        QVERIFY(labelled && labelled->object() == control->object());
    }
    // No caption stands loose on the row of a control, beside the one attached to it.
    for (QAccessibleInterface* caption : withRole(tree, {QAccessible::StaticText})) {
        // The loop above ends the test at a control without a single label, so related() gives a
        // node for each control here. A second text on the row, left of the control, is not the
        // attached one and fails.
        for (QAccessibleInterface* control : found) {
            if (captionOnRow(caption, control))
                QVERIFY2(related(control, QAccessible::Label)->object() == caption->object(),
                         qPrintable(name(caption)));
        }
    }
}

void AccessibilityTest::everyPriceNamesItsRow_data()
{
    // The component rows of the price panel and the total.
    addWindowKinds("prices", 14, 14, 11);
}

void AccessibilityTest::everyPriceNamesItsRow()
{
    QFETCH(WindowKind, kind);
    QFETCH(int, prices);
    auto window = makeWindow(kind);
    showActive(window.get());
    // The prices are checked with the panel switched on, as the user sees them.
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("pokaz_ceny_tb")), Qt::LeftButton);
    int checked = 0;
    for (QAccessibleInterface* node : withRole(accessibleTree(window.get()), {QAccessible::StaticText})) {
        const auto* label = qobject_cast<QLabel*>(node->object());
        // A price is recognised by its ending, a space and the currency, so other texts are passed
        // over. A price that loses this ending is passed over too, and the count at the end of the
        // test then shows it.
        if (!label || !label->text().endsWith(QStringLiteral(" zł")))
            continue;
        QAccessibleInterface* caption = related(node, QAccessible::Label);
        QVERIFY2(caption, qPrintable(label->objectName()));
        QVERIFY2(captionOnRow(caption, node), qPrintable(label->objectName()));
        // Stricter than captionOnRow: the two must begin at the same height, not merely overlap.
        QCOMPARE(caption->rect().top(), node->rect().top());
        // The name is taken up by the amount, so the row's caption is given as the description; a
        // screen reader can then tell both.
        QCOMPARE(node->text(QAccessible::Description), name(caption));
        // The amount itself is what the label says.
        QCOMPARE(name(node), label->text());
        ++checked;
    }
    QCOMPARE(checked, prices);
}

void AccessibilityTest::toolButtonsNamedByTheirHints_data()
{
    addWindowKinds("buttons", 4, 4, 4);
}

void AccessibilityTest::toolButtonsNamedByTheirHints()
{
    QFETCH(WindowKind, kind);
    QFETCH(int, buttons);
    // The window stays hidden here, since names, hints and actions are read without any screen
    // position.
    auto window = makeWindow(kind);
    int named = 0;
    for (QAccessibleInterface* node : accessibleTree(window.get())) {
        // Nodes that are no tool button, or have no QObject behind them, give null here and are
        // skipped.
        const auto* button = qobject_cast<QToolButton*>(node->object());
        if (!button)
            continue;
        QVERIFY(!button->toolTip().isEmpty());
        QCOMPARE(name(node), button->toolTip());
        // A button that stays down is offered to the screen reader as something to toggle, any
        // other as something to press.
        const QString action = button->isCheckable() ? QAccessibleActionInterface::toggleAction()
                                                     : QAccessibleActionInterface::pressAction();
        QVERIFY(node->actionInterface() && node->actionInterface()->actionNames().contains(action));
        ++named;
    }
    QCOMPARE(named, buttons);
}

void AccessibilityTest::startPicturesAreButtonsAndLinks()
{
    Program program([] {});
    showActive(program.startWindow());
    QStringList buttons;
    QStringList links;
    // Names are gathered in tree order and compared as whole lists, so an extra button, a missing
    // one or a changed order fails as well as a wrong name.
    for (QAccessibleInterface* node : accessibleTree(program.startWindow())) {
        if (node->role() == QAccessible::Button)
            buttons << name(node);
        if (node->role() == QAccessible::Link)
            links << name(node);
    }
    QCOMPARE(buttons, QStringList({"Zamknij", "Agregat skraplający do klimatyzacji",
                                   "Agregat skraplający do chłodni lub mroźni", "Chiller ( wytwornica wody lodowej)"}));
    QCOMPARE(links,
             QStringList({"e-mail: biuro@example.com", "program: autor@example.org", "pytania: biuro@example.com"}));

    // A screen reader presses a picture through its action.
    QAccessibleInterface* chiller =
        QAccessible::queryAccessibleInterface(program.startWindow()->findChild<QWidget*>("Image10"));
    chiller->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(program.chillerWindow() && program.chillerWindow()->isVisible());
    QVERIFY(program.startWindow()->isHidden());
}

void AccessibilityTest::startWindowByKeyboard_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    // The tabs are counted from Image7, which has the focus at the opening: 0 stays there, 1
    // reaches Image11, 2 reaches Image10, and 8 is back on Image7.
    QTest::newRow("Enter at once") << 0 << int(Qt::Key_Return) << "Form1";
    QTest::newRow("Tab, Space") << 1 << int(Qt::Key_Space) << "mroznia_form";
    QTest::newRow("Tab twice, keypad Enter") << 2 << int(Qt::Key_Enter) << "chiller_form";
    // Past the links and the close box, Tab comes round to the first plant again.
    QTest::newRow("round the window") << 8 << int(Qt::Key_Return) << "Form1";
}

void AccessibilityTest::startWindowByKeyboard()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, window);
    Program program([] {});
    showActive(program.startWindow());
    // The counts in the table hold only from this starting point, so it is checked before the
    // first Tab.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Image7"));
    QStringList order;
    for (int i = 0; i < tabs; ++i) {
        QVERIFY(press(Qt::Key_Tab));
        order << QApplication::focusWidget()->objectName();
    }
    // Only the row with 8 presses makes the full round, so the whole order is compared there; the
    // shorter rows see just its beginning.
    if (tabs == 8)
        QCOMPARE(order,
                 QStringList({"Image11", "Image10", "Image5", "Label1", "Image14", "Image12", "Image2", "Image7"}));
    // A key on the numeric keypad arrives with the keypad modifier, so Key_Enter is sent with it
    // to look like the real one.
    QVERIFY(press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier));
    QVERIFY(program.startWindow()->isHidden());
    bool shown = false;
    // The table names the expected window by its object name, so it is looked for among all
    // top-level widgets, and it must be visible, not merely created.
    for (QWidget* candidate : QApplication::topLevelWidgets())
        shown = shown || (candidate->objectName() == window && candidate->isVisible());
    QVERIFY(shown);
}

void AccessibilityTest::startLinksByKeyboard_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("link");
    // The counts follow the Tab order checked in startWindowByKeyboard: 3 is Image5, 4 is Label1,
    // 5 is Image14 and 6 is Image12.
    QTest::newRow("e-mail") << 3 << "mailto:biuro@example.com?subject=Skarvel&body=";
    QTest::newRow("web address") << 4 << "https://www.example.com";
    QTest::newRow("author") << 5 << "mailto:autor@example.org?subject=Skarvel&body=";
    QTest::newRow("questions") << 6 << "mailto:biuro@example.com?subject=Skarvel&body=";
}

void AccessibilityTest::startLinksByKeyboard()
{
    QFETCH(int, tabs);
    QFETCH(QString, link);
    support::LinkCatcher desktop;
    Program program([] {});
    showActive(program.startWindow());
    for (int i = 0; i < tabs; ++i)
        QVERIFY(press(Qt::Key_Tab));
    QVERIFY(press(Qt::Key_Return));
    // The whole list is compared, so one press that opened the link twice would fail.
    QCOMPARE(desktop.opened, QList<QUrl>({QUrl(link)}));
    // A link leaves the start window open, whereas choosing a plant hides it.
    QVERIFY(program.startWindow()->isVisible());
}

void AccessibilityTest::orderByKeyboardAlone()
{
    int printDialogs = 0;
    // A real dialog would stop the test and wait for a user. This replacement counts how often it
    // is asked for and returns false; the wizard must still be visible afterwards.
    printing::setPrintDialog([&](QPrinter&, QWidget*) {
        ++printDialogs;
        return false;
    });
    Program program([] {});
    showActive(program.startWindow());
    QVERIFY(press(Qt::Key_Return));
    QVERIFY(program.airHandlingUnitWindow() && QTest::qWaitForWindowActive(program.airHandlingUnitWindow()));
    const QString initialTotal = program.airHandlingUnitWindow()->findChild<QLabel*>("suma_lab")->text();

    QVERIFY(tabTo("MEKcom1"));
    // The list opens on its first item, so seven presses of Down lead to index 7, "30 kW 58 A".
    for (int i = 0; i < 7; ++i)
        QVERIFY(press(Qt::Key_Down));
    QCOMPARE(program.airHandlingUnitWindow()->findChild<QComboBox*>("MEKcom1")->currentText(),
             QStringLiteral("30 kW 58 A"));
    QVERIFY(tabTo("IKse1"));
    QVERIFY(typeKeys(QStringLiteral("2")));
    QVERIFY(program.airHandlingUnitWindow()->findChild<QLabel*>("suma_lab")->text() != initialTotal);
    QVERIFY(tabTo("pokaz_ceny_tb"));
    QVERIFY(press(Qt::Key_Space));
    QVERIFY(program.airHandlingUnitWindow()->findChild<QToolButton*>("pokaz_ceny_tb")->isChecked());

    // "Zamów..." is the first item of the "&Plik" menu.
    QVERIFY(press(Qt::Key_P, Qt::AltModifier));
    // From here until the menu closes, press sends its keys to the menu and not to the window
    // behind it.
    QVERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QVERIFY(press(Qt::Key_Return));
    // tabTo searches the active window, so the wizard must have been activated before the next
    // step.
    QVERIFY(QTest::qWaitForWindowActive(program.orderWizard()));
    QVERIFY(tabTo("dalej_bt"));
    QVERIFY(press(Qt::Key_Space));
    QVERIFY(tabTo("firma"));
    // Selects what the field already holds, so that the typed company replaces it and is not added
    // to it.
    QVERIFY(press(Qt::Key_A, Qt::ControlModifier));
    QVERIFY(typeKeys(QStringLiteral("Firma z klawiatury")));
    // The customer page does not turn without a telephone, a fax or an e-mail address; the e-mail
    // address is the one given here.
    QVERIFY(tabTo("mail"));
    QVERIFY(typeKeys(QStringLiteral("biuro@firma.pl")));
    QVERIFY(tabTo("dalej_bt"));
    QVERIFY(press(Qt::Key_Space));
    // The focus stays on the button when page 2 appears, so a second Space without any Tab leads
    // on to page 3.
    QVERIFY(press(Qt::Key_Space));
    QCOMPARE(program.orderWizard()->wizardStep(), 3);
    QFile customerData(support::customerFile);
    QVERIFY(customerData.open(QIODevice::ReadOnly));
    // With the line ends on both sides the name must fill a line of its own, after an earlier one;
    // a longer text that merely contains it does not match.
    QVERIFY(customerData.readAll().contains("\r\nFirma z klawiatury\r\n"));
    QVERIFY(tabTo("drukuj_bt"));
    QVERIFY(press(Qt::Key_Space));
    QCOMPARE(printDialogs, 1);
    QVERIFY(program.orderWizard()->isVisible());
    printing::setPrintDialog({});
}

void AccessibilityTest::tabShowsFocusOnEveryControl_data()
{
    QTest::addColumn<QString>("window");
    // A step of -1 marks a configuration window, for which no wizard is opened; 0 and above are
    // pages of the wizard.
    QTest::addColumn<int>("wizardStep");
    QTest::addColumn<int>("controls");
    QTest::newRow("air-handling unit") << "Form1" << -1 << 18;
    QTest::newRow("cold store") << "mroznia_form" << -1 << 17;
    QTest::newRow("chiller") << "chiller_form" << -1 << 15;
    QTest::newRow("wizard, summary") << "zamow_form" << 0 << 3;
    QTest::newRow("wizard, customer data") << "zamow_form" << 1 << 10;
    QTest::newRow("wizard, fax") << "zamow_form" << 3 << 5;
}

// Tab goes round every control of the window, and each shows the frame while it has the focus,
// which it loses with the focus; the focus the window gives at its opening shows none.
void AccessibilityTest::tabShowsFocusOnEveryControl()
{
    QFETCH(QString, window);
    QFETCH(int, wizardStep);
    QFETCH(int, controls);
    // Stays null in the wizard rows. In the other rows it keeps the window alive to the end of the
    // test, while the driver is left unstarted.
    std::unique_ptr<windows::ConfigWindow> configWindow;
    support::WizardDriver driver;
    if (wizardStep < 0) {
        configWindow = makeWindow(window == QLatin1String("Form1")          ? WindowKind::AirHandlingUnit
                                  : window == QLatin1String("mroznia_form") ? WindowKind::ColdStore
                                                                            : WindowKind::Chiller);
        showActive(configWindow.get());
    } else {
        QVERIFY(openWizardOn(driver, wizardStep));
    }
    QWidget* first = QApplication::focusWidget();
    QVERIFY(first && first->window()->objectName() == window);
    QVERIFY2(!framed(first), qPrintable(first->objectName()));

    QList<QWidget*> visited{first};
    // The limit ends a round that never comes back to the first control; the list is then longer
    // than any count in the table, and the comparison after the loop fails.
    while (visited.size() <= 40) {
        QVERIFY(press(Qt::Key_Tab));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(framed(focused), qPrintable(focused->objectName()));
        // The last entry is the control that had the focus before this Tab, the first control
        // itself on the first round. It must have lost its frame by now.
        QVERIFY2(!framed(visited.last()), qPrintable(visited.last()->objectName()));
        // The return to the first control is tested before the search for repeats, because that
        // control is already in the list. Any other repeat means that Tab circles among some of
        // the controls without coming round to the first.
        if (focused == first)
            break;
        QVERIFY2(!visited.contains(focused), qPrintable(focused->objectName()));
        visited << focused;
    }
    QStringList names;
    for (QWidget* control : visited)
        names << control->objectName();
    // The message lists the controls that Tab reached, so a wrong count shows at once which one is
    // missing or new.
    QVERIFY2(visited.size() == controls, qPrintable(names.join(QLatin1Char(' '))));
    QVERIFY(user::showsFocus(first));
}

void AccessibilityTest::clickShowsNoFocusFrame_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("list") << "MEKcom1";
    QTest::newRow("spin box") << "IKse1";
    QTest::newRow("summary and fax area") << "zamowienie";
}

// A click gives the focus without the frame, also after Tab has shown it elsewhere in the
// window; Tab then shows it again.
void AccessibilityTest::clickShowsNoFocusFrame()
{
    QFETCH(QString, control);
    auto window = makeWindow(WindowKind::AirHandlingUnit);
    support::WizardDriver driver;
    // The name alone decides the window: a control not found in the configuration window is looked
    // for on the wizard's first page, as with "zamowienie".
    QWidget* target = window->findChild<QWidget*>(control);
    if (target) {
        showActive(window.get());
    } else {
        QVERIFY(openWizardOn(driver, 0));
        target = driver.wizard()->findChild<QWidget*>(control);
    }
    QVERIFY(target);
    // The frame shown elsewhere first.
    while (QApplication::focusWidget() == target || !framed(QApplication::focusWidget()))
        QVERIFY(press(Qt::Key_Tab));

    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(!framed(target));
    // Tab leaves the control and Shift+Tab comes back to it, so the same control now has the focus
    // from the keyboard and must show the frame.
    QVERIFY(press(Qt::Key_Tab));
    QVERIFY(press(Qt::Key_Backtab));
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(framed(target));
}

void AccessibilityTest::escapeHidesTheWizardAsItIs_data()
{
    QTest::addColumn<int>("wizardStep");
    QTest::addColumn<QString>("focused");
    QTest::newRow("summary, on \"Dalej\"") << 0 << "dalej_bt";
    QTest::newRow("summary, in the text") << 0 << "zamowienie";
    QTest::newRow("customer data, in a field being typed") << 1 << "firma";
    QTest::newRow("customer data, in the address") << 1 << "adres";
    QTest::newRow("fax, on \"Drukuj...\"") << 3 << "drukuj_bt";
}

// Escape does what "Zamknij" does: the wizard is hidden with its page, text and fields as they
// are.
void AccessibilityTest::escapeHidesTheWizardAsItIs()
{
    QFETCH(int, wizardStep);
    QFETCH(QString, focused);
    support::WizardDriver driver;
    QVERIFY(openWizardOn(driver, wizardStep));
    wizard::OrderWizard* wizard = driver.wizard();
    user::focus(user::find<QWidget>(wizard, focused.toLatin1().constData()));
    // Leaves typing in the field that no button has yet taken over, so that Escape meets a
    // half-finished entry. End puts the cursor behind the existing text first.
    if (wizardStep == 1) {
        QVERIFY(press(Qt::Key_End));
        QVERIFY(typeKeys(QStringLiteral(" i syn")));
    }
    // Both texts are read after the typing and before Escape; read later, they would prove nothing
    // about what Escape leaves alone.
    const QString text = user::find<QTextEdit>(wizard, "zamowienie")->toHtml();
    const QString company = user::find<QLineEdit>(wizard, "firma")->text();

    QVERIFY(press(Qt::Key_Escape));
    QVERIFY(wizard->isHidden());
    QCOMPARE(int(wizard->wizardStep()), wizardStep);
    QCOMPARE(user::find<QTextEdit>(wizard, "zamowienie")->toHtml(), text);
    QCOMPARE(user::find<QLineEdit>(wizard, "firma")->text(), company);
    // Shows that the typing really reached the field: "Twoja firma" with " i syn" behind it. In
    // the row for the address the typing goes elsewhere, so the company is not compared with this
    // text there.
    if (wizardStep == 1 && focused == QLatin1String("firma"))
        QCOMPARE(company, QStringLiteral("Twoja firma i syn"));
}

void AccessibilityTest::escapeClosesTheAboutBox()
{
    app::AboutBoxHolder aboutBox;
    aboutBox.show();
    // A QPointer turns null when its object is deleted, which lets the test see the end of the box
    // without touching a deleted object.
    QPointer<app::AboutBox> box = aboutBox.box();
    QVERIFY(box && QTest::qWaitForWindowActive(box));
    // Moves the focus inside the box first, so Escape is tried from wherever Tab leads and not
    // just from the opening state.
    QVERIFY(press(Qt::Key_Tab));
    QVERIFY(press(Qt::Key_Escape));
    // The holder must let go of the box at once. The object itself may be deleted a little later
    // by the event loop, so the next check waits for that.
    QVERIFY(!aboutBox.box());
    QTRY_VERIFY(!box);
}

// Only the list closes; the window behind it and the selection stay.
void AccessibilityTest::escapeInAnOpenListClosesTheListOnly()
{
    auto window = makeWindow(WindowKind::AirHandlingUnit);
    showActive(window.get());
    auto* list = user::find<platform::DropDown>(window.get(), "MEKcom1");
    const int position = list->currentIndex();
    user::focus(list);
    list->showPopup();
    QVERIFY(QApplication::activePopupWidget());
    // Moves the highlight in the open list away from the current item; if Escape took the
    // highlighted item over, the index compared below would differ.
    QVERIFY(press(Qt::Key_Down));
    QVERIFY(press(Qt::Key_Escape));
    // The popup may need some turns of the event loop to close, so this waits before the window,
    // the index and the focus are checked.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(window->isVisible());
    QCOMPARE(list->currentIndex(), position);
    QCOMPARE(QApplication::focusWidget(), list);
}

// Supplies main() with a QApplication and runs the slots. The .moc file is included after it
// because the class with Q_OBJECT stands in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
