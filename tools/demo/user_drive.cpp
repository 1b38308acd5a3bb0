/*
 * Turns named windows and controls into synthetic mouse and key events, and reports what a user
 * would notice going wrong as DriveError. A caller first gets a window by name, then passes it to
 * the actions, which look the control up inside it afresh each time. Actions end by letting the
 * event loop run for a moment, so that the next lookup sees their result. Lists and menus are also
 * checked to have opened before anything in them is clicked.
 */
#include "tools/demo/user_drive.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace drive {

namespace {

constexpr int settleMilliseconds = 50;

QWidget& control(QWidget& window, const char* name)
{
    // The search goes through all levels of children. A control on a hidden page counts as not
    // visible even if it is not hidden itself, so a step taken on the wrong page fails here.
    auto* found = window.findChild<QWidget*>(QString::fromLatin1(name));
    if (!found || !found->isVisible())
        throw DriveError(QStringLiteral("%1 has no visible control %2")
                             .arg(window.objectName(), QString::fromLatin1(name))
                             .toStdString());
    return *found;
}

// Where the keys go: the line edit inside a spin box or editable list, else the control.
QWidget& keyTarget(QWidget& field)
{
    // A list that is not editable has no line edit, so it falls through and receives the keys
    // itself.
    if (qobject_cast<QAbstractSpinBox*>(&field) || qobject_cast<QComboBox*>(&field)) {
        if (auto* editor = field.findChild<QLineEdit*>())
            return *editor;
    }
    return field;
}

void typeKeys(QWidget& target, const QString& text)
{
    for (const QChar character : text) {
        // Other characters travel as the event's text with no key code, so letters such as ł need
        // no matching key on a keyboard.
        if (character == QLatin1Char('\n'))
            QTest::keyClick(&target, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, &target, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

QAction& actionCalled(const QList<QAction*>& actions, const QString& caption, const QString& where)
{
    for (QAction* action : actions) {
        // Captions are compared whole, with the mnemonic mark: "&Plik" matches, "Plik" does not.
        if (action->text() == caption)
            return *action;
    }
    throw DriveError(QStringLiteral("%1 has no item %2").arg(where, caption).toStdString());
}

} // namespace

void settle()
{
    QTest::qWait(settleMilliseconds);
}

QWidget& window(const char* name)
{
    // Waits first, because the window may still be opening after the last action.
    settle();
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate->objectName() == QLatin1String(name) && candidate->isVisible())
            return *candidate;
    }
    throw DriveError(QStringLiteral("no visible window %1").arg(QString::fromLatin1(name)).toStdString());
}

void click(QWidget& window, const char* name)
{
    QWidget& target = control(window, name);
    // Qt drops a click on a disabled control without a sign, so the failure has to be raised here.
    if (!target.isEnabled())
        throw DriveError(QStringLiteral("%1 is disabled").arg(QString::fromLatin1(name)).toStdString());
    QTest::mouseClick(&target, Qt::LeftButton);
    settle();
}

void pick(QWidget& window, const char* name, const QString& item)
{
    auto* list = qobject_cast<QComboBox*>(&control(window, name));
    // A control that is no combo box and a list without the item both give -1, and so share one
    // error.
    const int position = list ? list->findText(item, Qt::MatchExactly) : -1;
    if (position < 0)
        throw DriveError(QStringLiteral("%1 offers no %2").arg(QString::fromLatin1(name), item).toStdString());

    QStyleOptionComboBox option;
    option.initFrom(list);
    // initFrom() fills in only what every widget has, such as the rectangle and state; whether the
    // list is editable must be added by hand, as the style may place the arrow by it.
    option.editable = list->isEditable();
    const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list);
    QTest::mouseClick(list, Qt::LeftButton, {}, arrow.center());
    settle();
    QAbstractItemView* view = list->view();
    if (!view->isVisible())
        throw DriveError(QStringLiteral("%1 did not open").arg(QString::fromLatin1(name)).toStdString());
    const QModelIndex index = view->model()->index(position, list->modelColumn(), view->rootIndex());
    // Scrolling comes before the rectangle is read, since visualRect() depends on the scroll
    // position and a far item would otherwise lie outside the viewport.
    view->scrollTo(index);
    const QPoint itemCentre = view->visualRect(index).center();
    // A real pointer passes over the item before it clicks it, which makes it the current one.
    QTest::mouseMove(view->viewport(), itemCentre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, itemCentre);
    settle();
    // The click may have landed and still changed nothing, so the text now shown decides.
    if (list->currentText() != item)
        throw DriveError(QStringLiteral("%1 shows %2 instead of %3")
                             .arg(QString::fromLatin1(name), list->currentText(), item)
                             .toStdString());
}

void type(QWidget& window, const char* name, const QString& text)
{
    QWidget& field = control(window, name);
    QWidget& target = keyTarget(field);
    QTest::mouseClick(&target, Qt::LeftButton);
    // With everything selected, the first typed character replaces the old content. An empty text
    // types nothing and leaves the old content in place.
    QTest::keyClick(&target, Qt::Key_A, Qt::ControlModifier);
    typeKeys(target, text);
    settle();
}

void chooseMenu(QWidget& window, const QString& menuCaption, const QString& itemCaption)
{
    auto* mainWindow = qobject_cast<QMainWindow*>(&window);
    if (!mainWindow)
        throw DriveError(QStringLiteral("%1 has no menu bar").arg(window.objectName()).toStdString());
    // menuBar() creates an empty bar where a main window has none; the caption search below then
    // fails with its own error.
    QMenuBar* bar = mainWindow->menuBar();
    QAction& menuAction = actionCalled(bar->actions(), menuCaption, window.objectName());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(&menuAction).center());
    settle();
    // An action without a submenu gives null here, which is reported like a menu that stayed
    // closed.
    QMenu* menu = menuAction.menu();
    if (!menu || !menu->isVisible())
        throw DriveError(QStringLiteral("menu %1 did not open").arg(menuCaption).toStdString());
    QAction& item = actionCalled(menu->actions(), itemCaption, menuCaption);
    const QPoint itemCentre = menu->actionGeometry(&item).center();
    QTest::mouseMove(menu, itemCentre);
    QTest::mouseClick(menu, Qt::LeftButton, {}, itemCentre);
    settle();
}

} // namespace drive
