// The platform layer: drop-down lists and spin boxes driven as a user drives them, the
// general error handler, the Windows-1250 working files and the window fonts.

#include "platform/controls/drop_down.h"
#include "platform/controls/fonts.h"
#include "platform/controls/spin_edit.h"
#include "platform/controls/windows1250_input.h"
#include "platform/desktop/errors.h"
#include "platform/desktop/messages.h"
#include "platform/text/rtf_reader.h"
#include "platform/text/text_file.h"
#include "platform/text/windows1250.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <type_traits>
#include <unistd.h>

using platform::DropDown;
using platform::SpinEdit;

namespace {

// The tests name these items by position, 0 to 3. The blank that ends the last item is part of it
// and must come back unchanged.
const QStringList powerItems = {"3kW", "4kW", "5,5kW", "15 kW 30 A "};

// A shown, active window with the control under test and a second field to leave it for.
// Records the control's `changed` signals with the value each one saw.
template <typename Control>
struct ControlWindow {
    // Hands its arguments on to the control and adds the window as the last one, the parent. The
    // window therefore owns both fields and deletes them.
    template <typename... Arguments>
    explicit ControlWindow(Arguments&&... arguments)
        : control(new Control(std::forward<Arguments>(arguments)..., &window))
        , other(new QLineEdit(&window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(control);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Key presses and focus changes need an active window. A QVERIFY here would just return
        // from the constructor and let the test go on, so the whole run is stopped.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the test window did not become active");
        // The focus is given before the signal is connected, so nothing raised on entering the
        // field lands in `seen`.
        control->setFocus(Qt::OtherFocusReason);
        QObject::connect(control, &Control::changed, control, [this] { seen.append(currentReading()); });
    }

    auto currentReading() const
    {
        // The two controls name their reading differently. The branch not taken is dropped for
        // each control type, so it need not compile there.
        if constexpr (std::is_same_v<Control, SpinEdit>)
            return control->value();
        else
            return control->selectedPosition();
    }

    // Null when the control has no edit field, which pickOnlyOffersNoEdit() relies on.
    QLineEdit* editor() const { return control->template findChild<QLineEdit*>(); }

    // Leaves the text selected, so the next key typed or pasted replaces all of it.
    void selectAllText() { QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier); }

    // Moves the focus to the second field, as the Tab key would, which is when the controls settle
    // what was typed. Pending events are then handled, so the checks after it see the final state.
    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Declared before the pointers so that it is built first: both fields take its address as
    // their parent.
    QWidget window;
    Control* control;
    QLineEdit* other;
    QList<int> seen;
};

using DropDownWindow = ControlWindow<DropDown>;
using SpinWindow = ControlWindow<SpinEdit>;

// Runs an operation that must fail with a file error and returns that error's text.
template <typename Operation>
QString fileErrorOf(Operation operation)
{
    // Any other exception passes through and fails the test. When nothing is thrown, the text
    // returned at the end can't be mistaken for one of the expected messages.
    try {
        operation();
    } catch (const platform::ReportedError& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

bool runningAsRoot()
{
    // The effective user decides what file permissions allow, so that is the one asked for.
    return geteuid() == 0;
}

// What stands in the way of a write. The first four are conditions of the disk, the last two lie
// in the text itself.
enum class WriteFailure { FolderReadOnly, FileReadOnly, TargetIsFolder, DiskLimit, Unencodable, LoneSurrogateAtEnd };

} // namespace

// Each test starts in a fresh "temp" folder below the current directory, with message boxes
// captured, and cleanup() removes both. The control tests build a ControlWindow, act through keys
// and mouse and compare the text shown with the list of changes raised. The file tests compare
// whole files byte by byte.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dropDownTyping_data();
    void dropDownTyping();
    void dropDownPick_data();
    void dropDownPick();
    void dropDownFromCodeIsSilent_data();
    void dropDownFromCodeIsSilent();
    void pickOnlyOffersNoEdit();
    void dropDownPaste_data();
    void dropDownPaste();

    void spinTyping_data();
    void spinTyping();
    void spinPaste_data();
    void spinPaste();
    void spinLeaving_data();
    void spinLeaving();
    void spinKeepsTextWhileWindowInactive();
    void spinStepping_data();
    void spinStepping();

    void guardedStopsAtError_data();
    void guardedStopsAtError();
    void messageBox_data();
    void messageBox();

    void textFileBytes();
    void textFileRoundTrip();
    void rtfReadBack_data();
    void rtfReadBack();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void missingFolderIsNotCreated();
    void unreadableFile_data();
    void unreadableFile();
    void windows1250Filter_data();
    void windows1250Filter();

    void windowFonts();

private:
    // Optional so that init() can start a new capture for each test and messageBox() can end it
    // early to meet a real box.
    std::optional<support::MessageCapture> m_messages;
};

void TestPlatform::initTestCase()
{
    // This name is the caption that the message tests expect.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Skarvel"));
}

void TestPlatform::init()
{
    // An interrupted run can leave the folder behind, and mkdir fails on a folder that exists.
    QDir("temp").removeRecursively();
    QVERIFY(QDir().mkdir("temp"));
    m_messages.emplace();
}

void TestPlatform::cleanup()
{
    m_messages.reset();
    // A test may have taken the write permission from the folder, and its content can't be deleted
    // until that is given back.
    QFile::setPermissions("temp", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir("temp").removeRecursively();
}

// ---- drop-down lists ----

void TestPlatform::dropDownTyping_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");

    const QStringList heatingItems{QString::fromUtf8("Gorącym gazem"), QStringLiteral("Elektryczne")};
    // The list shows its first item before the user clears the field and types.
    QTest::newRow("no item: the selected item again") << powerItems << "5 kW" << 0 << "3kW" << 0;
    QTest::newRow("an item exactly") << powerItems << "4kW" << 0 << "4kW" << 1;
    // The letter case is ignored in the search, but the field ends up with the item's own
    // spelling.
    QTest::newRow("other letter case") << powerItems << "4KW" << 0 << "4kW" << 1;
    // The leading blank counts: no item begins with one, so the first item comes back.
    QTest::newRow("blank before an item") << powerItems << " 4kW" << 0 << "3kW" << 0;
    QTest::newRow("item with its trailing blank") << powerItems << "15 kW 30 A " << 0 << "15 kW 30 A " << 3;
    // Here the typed text is only the beginning of the item, yet it ends as the same text, blank
    // included.
    QTest::newRow("item without its trailing blank") << powerItems << "15 kW 30 A" << 0 << "15 kW 30 A " << 3;
    // The "x" breaks the match and the Backspace restores it, so a failed search must not spoil
    // the next one.
    QTest::newRow("an item, then past it and back") << powerItems << "4kWx" << 1 << "4kW" << 1;
    QTest::newRow("beginning of an item completed") << powerItems << "5,5" << 0 << "5,5kW" << 2;
    // Ignoring case has to work for Polish letters as well, here "Ą" against "ą".
    QTest::newRow("beginning, Polish capitals")
        << heatingItems << QString::fromUtf8("GORĄ") << 0 << QString::fromUtf8("Gorącym gazem") << 0;
    // The Cyrillic letter is not in the code page, the euro sign is. What remains is "4€", which
    // begins no item, so the field returns to "3kW"; a lone "4" would have been completed to
    // "4kW".
    QTest::newRow("characters outside the code page dropped")
        << powerItems << QStringLiteral("4ф€") << 0 << QStringLiteral("3kW") << 0;
}

// Typing finds an item by its beginning; a text that is none of the items is not kept: leaving
// the field shows the selected item again, and the last change raised reads that item.
void TestPlatform::dropDownTyping()
{
    QFETCH(QStringList, items);
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(QString, text);
    QFETCH(int, position);

    DropDownWindow form(DropDown::Style::Editable, items);
    // Gives the field an item to fall back to when the typed text is none.
    form.control->selectPosition(0);
    form.selectAllText();
    QTest::keyClick(form.control, Qt::Key_Delete);
    support::typeKeys(form.control, typed);
    for (int i = 0; i < backspaces; ++i)
        QTest::keyClick(form.control, Qt::Key_Backspace);
    // Typing itself must raise changes, before the field is left. This also makes sure that last()
    // below has something to return.
    QVERIFY(!form.seen.isEmpty());

    form.leave();
    QCOMPARE(form.control->text(), text);
    QCOMPARE(form.control->selectedPosition(), position);
    QCOMPARE(form.seen.last(), position);
    // Typed text must not be added to the list as a new item.
    QCOMPARE(form.control->count(), items.size());
}

void TestPlatform::dropDownPaste_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("a letter outside the code page dropped") << QStringLiteral("4kWЖ") << "4kW" << 1;
    QTest::newRow("a lone surrogate at the end dropped") << QStringLiteral("4kW") + QChar(0xD800) << "4kW" << 1;
    QTest::newRow("NUL dropped") << QStringLiteral("4k") + QChar(0) + QStringLiteral("W") << "4kW" << 1;
    // The position is -1 because two lines joined by a blank match no item.
    QTest::newRow("line break as a blank, no item") << QStringLiteral("4kW\n5kW") << "4kW 5kW" << -1;
}

// What a paste brings in is one line of the code page; a text that is no item is not kept.
void TestPlatform::dropDownPaste()
{
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(int, position);
    DropDownWindow form(DropDown::Style::Editable, powerItems);
    form.control->selectPosition(0);
    QApplication::clipboard()->setText(pasted);
    form.selectAllText();
    QTest::keyClick(form.control, Qt::Key_V, Qt::ControlModifier);
    // Checked before leaving: at this moment the field may still hold a text that is no item.
    QCOMPARE(form.control->text(), text);
    QCOMPARE(form.control->selectedPosition(), position);
    form.leave();
    // With position -1 the field goes back to item 0 on leaving, so "3kW" is shown and the last
    // change reads 0. In the other rows the pasted item stays.
    QCOMPARE(form.control->text(), position < 0 ? QStringLiteral("3kW") : text);
    QCOMPARE(form.seen.last(), qMax(position, 0));
}

// The rows with the same item matter most: picking what is already selected must still count as a
// pick.
void TestPlatform::dropDownPick_data()
{
    QTest::addColumn<DropDown::Style>("style");
    QTest::addColumn<QString>("typedFirst");
    QTest::addColumn<int>("position");

    QTest::newRow("editable, another item") << DropDown::Style::Editable << "" << 3;
    QTest::newRow("editable, the same item") << DropDown::Style::Editable << "" << 0;
    QTest::newRow("editable, after typing") << DropDown::Style::Editable << "5 kW" << 0;
    QTest::newRow("pick-only, another item") << DropDown::Style::PickOnly << "" << 3;
    QTest::newRow("pick-only, the same item") << DropDown::Style::PickOnly << "" << 0;
}

void TestPlatform::dropDownPick()
{
    QFETCH(DropDown::Style, style);
    QFETCH(QString, typedFirst);
    QFETCH(int, position);

    DropDownWindow form(style, powerItems);
    form.control->selectPosition(0);
    if (!typedFirst.isEmpty()) {
        form.selectAllText();
        QTest::keyClicks(form.control, typedFirst);
    }
    // Drops the changes raised by typing, so that what follows counts the pick alone.
    form.seen.clear();

    form.control->showPopup();
    QAbstractItemView* view = form.control->view();
    // The list must be on screen before its rows have the places that the click is aimed at.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // The rectangle is in the coordinates of the viewport, so the click goes to the viewport and
    // not to the view.
    const QRect itemRect = view->visualRect(view->model()->index(position, 0));
    QCOMPARE(itemRect.height(), 13);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, itemRect.center());

    // One pick raises one change, even for the item already selected or after other text was
    // typed. Leaving the field must not add a second one.
    QCOMPARE(form.seen, QList<int>{position});
    QCOMPARE(form.control->text(), powerItems[position]);
    form.leave();
    QCOMPARE(form.seen, QList<int>{position});
}

void TestPlatform::dropDownFromCodeIsSilent_data()
{
    QTest::addColumn<DropDown::Style>("style");
    QTest::newRow("editable") << DropDown::Style::Editable;
    QTest::newRow("pick-only") << DropDown::Style::PickOnly;
}

void TestPlatform::dropDownFromCodeIsSilent()
{
    QFETCH(DropDown::Style, style);
    DropDownWindow form(style, powerItems);
    // A new list has nothing selected: position -1 and an empty text.
    QCOMPARE(form.control->selectedPosition(), -1);
    QCOMPARE(form.control->text(), QString());
    QCOMPARE(form.control->height(), 21);

    form.control->selectPosition(3);
    QCOMPARE(form.control->selectedPosition(), 3);
    QCOMPARE(form.control->text(), "15 kW 30 A ");
    form.control->selectPosition(-1);
    QCOMPARE(form.control->selectedPosition(), -1);
    QCOMPARE(form.control->text(), QString());
    // Selecting from code, and clearing with -1, raises no change; that is kept for what the user
    // does.
    QCOMPARE(form.seen, QList<int>{});
}

void TestPlatform::pickOnlyOffersNoEdit()
{
    DropDownWindow form(DropDown::Style::PickOnly, powerItems);
    form.control->selectPosition(1);
    QVERIFY(!form.control->isEditable());
    QVERIFY(!form.editor());
    // No item begins with any of these letters, so searching the list by key can't move the
    // selection either.
    QTest::keyClicks(form.control, "xyz");
    QCOMPARE(form.control->text(), "4kW");
    QCOMPARE(form.seen, QList<int>{});

    // The arrow keys pick the neighbouring item, one pick each.
    QTest::keyClick(form.control, Qt::Key_Down);
    // From item 1 down to item 2, reported once.
    QCOMPARE(form.seen, QList<int>{2});
}

// ---- spin boxes ----

void TestPlatform::spinTyping_data()
{
    // The minimum is also the value the box starts with. A maximum length of 0 means no limit, and
    // `seen` lists the reading after each accepted key.
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("seen");

    // clang-format off
    QTest::newRow("one character") << 1 << 1 << "5" << "5" << QList<int>{5};
    QTest::newRow("second character refused") << 1 << 1 << "23" << "2" << QList<int>{2};
    QTest::newRow("two characters") << 1 << 2 << "123" << "12" << QList<int>{1, 12};
    QTest::newRow("no limit") << 1 << 0 << "1234" << "1234" << QList<int>{1, 12, 123, 1234};
    // A refused key raises no change at all.
    QTest::newRow("letters refused") << 1 << 0 << "abc" << "" << QList<int>{};
    QTest::newRow("letters between digits") << 1 << 0 << "1a2" << "12" << QList<int>{1, 12};
    QTest::newRow("blank and point refused") << 1 << 0 << "1 .5" << "15" << QList<int>{1, 15};
    // The sign alone is no number yet and reads as the minimum, 1; with the digit it reads 5. The
    // text keeps its plus sign.
    QTest::newRow("plus sign") << 1 << 0 << "+5" << "+5" << QList<int>{1, 5};
    QTest::newRow("minus sign") << 1 << 0 << "-3" << "-3" << QList<int>{1, -3};
    QTest::newRow("sign alone reads as the minimum") << 2 << 0 << "-" << "-" << QList<int>{2};
    // The minimum is 2 here so that it can be told from a typed 1: "1" reads 1, then "1," and
    // "1,5" are no whole numbers and read 2.
    QTest::newRow("decimal comma reads as the minimum")
        << 2 << 0 << "1,5" << "1,5" << QList<int>{1, 2, 2};
    QTest::newRow("two signs read as the minimum") << 2 << 0 << "+-4" << "+-4" << QList<int>{2, 2, 2};
    // 2147483648 is one more than the largest 32-bit number. The first nine digits read normally,
    // and the tenth makes the reading fall back to 2.
    QTest::newRow("beyond 32 bits reads as the minimum")
        << 2 << 0 << "2147483648" << "2147483648"
        << QList<int>{2, 21, 214, 2147, 21474, 214748, 2147483, 21474836, 214748364, 2};
    // The same digits fit with a minus sign. The last value is written as a subtraction because
    // 2147483648 on its own does not fit an int.
    QTest::newRow("lowest 32-bit number") << 2 << 0 << "-2147483648" << "-2147483648"
        << QList<int>{2, -2, -21, -214, -2147, -21474, -214748, -2147483, -21474836, -214748364,
                      -2147483647 - 1};
    // clang-format on
}

void TestPlatform::spinTyping()
{
    QFETCH(int, minimum);
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QList<int>, seen);

    // The range ends at 4, yet the rows expect readings far above it: the limits are not applied
    // while the user types.
    SpinWindow form(minimum, 4, maxLength);
    QCOMPARE(form.control->text(), QString::number(minimum));
    QCOMPARE(form.control->value(), minimum);
    form.selectAllText();
    QTest::keyClick(form.control, Qt::Key_Delete);
    // Emptying the box raises a change of its own, and the empty text reads as the minimum. It is
    // checked and cleared here so that the rows list typing alone.
    QCOMPARE(form.seen, QList<int>{minimum});
    form.seen.clear();

    QTest::keyClicks(form.control, typed);
    QCOMPARE(form.control->text(), text);
    QCOMPARE(form.seen, seen);
}

void TestPlatform::spinPaste_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("cut to the maximum length") << 1 << "34" << "3";
    QTest::newRow("signs and digits") << 0 << "-12" << "-12";
    // One bad character refuses the whole paste, unlike typing, where just that key is dropped.
    // The text stays at the starting "1".
    QTest::newRow("with a letter refused") << 0 << "12a" << "1";
    QTest::newRow("with a line end refused") << 0 << "12\n" << "1";
    // clang-format on
}

void TestPlatform::spinPaste()
{
    QFETCH(int, maxLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);

    SpinWindow form(1, 4, maxLength);
    QGuiApplication::clipboard()->setText(clipboard);
    form.selectAllText();
    QTest::keyClick(form.control, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.control->text(), text);
    // The text "1" marks the refused rows, which raise no change. An accepted paste raises one,
    // however many characters it brings.
    QCOMPARE(form.seen.size(), text == "1" ? 0 : 1);
}

void TestPlatform::spinLeaving_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("seen");

    // clang-format off
    QTest::newRow("above the range") << 1 << "5" << "4" << QList<int>{5, 4};
    QTest::newRow("below the range") << 1 << "0" << "1" << QList<int>{0, 1};
    QTest::newRow("negative") << 0 << "-3" << "1" << QList<int>{1, -3, 1};
    // "+" reads 1, "+9" reads 9, "+99" reads 99, and leaving gives 4. The corrected text has no
    // sign.
    QTest::newRow("far above with a sign") << 0 << "+99" << "4" << QList<int>{1, 9, 99, 4};
    // A number within the range is left as typed, so leaving raises no further change.
    QTest::newRow("in range with a sign stays") << 0 << "+3" << "+3" << QList<int>{1, 3};
    QTest::newRow("leading zero stays") << 0 << "03" << "03" << QList<int>{0, 3};
    // "3" reads 3, then "3," and "3,5" read as the minimum. On leaving, the text is not rewritten
    // and no change is added, although it is no number.
    QTest::newRow("no number stays") << 0 << "3,5" << "3,5" << QList<int>{3, 1, 1};
    // clang-format on
}

void TestPlatform::spinLeaving()
{
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QList<int>, seen);

    SpinWindow form(1, 4, maxLength);
    form.selectAllText();
    // The first key replaces the selected text in one step, so there is no separate change for an
    // empty box as in spinTyping().
    QTest::keyClicks(form.control, typed);
    form.leave();
    QCOMPARE(form.control->text(), text);
    QCOMPARE(form.seen, seen);
}

void TestPlatform::spinKeepsTextWhileWindowInactive()
{
    SpinWindow form(1, 4, 1);
    form.selectAllText();
    QTest::keyClicks(form.control, "5");

    // Another window of the program takes the activation: the box keeps the focus of its
    // window, so nothing is corrected yet.
    QWidget otherWindow;
    otherWindow.show();
    otherWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
    // The 5 is above the range and would be 4 by now if losing the activation counted as leaving.
    QCOMPARE(form.control->text(), "5");

    form.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QCOMPARE(QApplication::focusWidget(), form.control);
    form.leave();
    QCOMPARE(form.control->text(), "4");
    // Going away and coming back raised nothing; the one correction comes from leaving the field.
    QCOMPARE(form.seen, (QList<int>{5, 4}));
}

void TestPlatform::spinStepping_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("up") << 1 << "2" << int(Qt::Key_Up) << "3";
    QTest::newRow("down") << 1 << "2" << int(Qt::Key_Down) << "1";
    QTest::newRow("up at the maximum") << 1 << "4" << int(Qt::Key_Up) << "4";
    QTest::newRow("down at the minimum") << 1 << "1" << int(Qt::Key_Down) << "1";
    // The step is taken first and then held within 1 to 4: 9 down is 8, up is 10, and both end at
    // 4.
    QTest::newRow("down from above the range") << 1 << "9" << int(Qt::Key_Down) << "4";
    QTest::newRow("up from above the range") << 1 << "9" << int(Qt::Key_Up) << "4";
    // -7 up is -6, still below the range, so the box shows 1.
    QTest::newRow("up from far below") << 0 << "-7" << int(Qt::Key_Up) << "1";
    QTest::newRow("up from a signed number") << 0 << "+2" << int(Qt::Key_Up) << "3";
    // The value stays at 1, but the text changes from "+1" to "1", which counts as a change.
    QTest::newRow("down from a signed number at the minimum") << 0 << "+1" << int(Qt::Key_Down) << "1";
    // A lone sign reads as the minimum, 1, and the step starts from there.
    QTest::newRow("up from no number") << 0 << "-" << int(Qt::Key_Up) << "2";
    QTest::newRow("page up clamps") << 0 << "2" << int(Qt::Key_PageUp) << "4";
}

void TestPlatform::spinStepping()
{
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, text);

    SpinWindow form(1, 4, maxLength);
    form.selectAllText();
    QTest::keyClicks(form.control, typed);
    const int changesBefore = form.seen.size();
    QTest::keyClick(form.control, Qt::Key(key));
    QCOMPARE(form.control->text(), text);
    // The changes raised by typing are subtracted. A step that leaves the text as it was, such as
    // up from 4, must stay silent.
    QCOMPARE(form.seen.size() - changesBefore, text == typed ? 0 : 1);
}

// ---- general error handler ----

void TestPlatform::guardedStopsAtError_data()
{
    QTest::addColumn<bool>("fileError");
    QTest::addColumn<QString>("message");
    QTest::newRow("file error") << true << "Cannot create file temp/zamowienie.dat";
    QTest::newRow("any other error") << false << "brak pamięci";
}

void TestPlatform::guardedStopsAtError()
{
    QFETCH(bool, fileError);
    QFETCH(QString, message);

    QStringList steps;
    // Both kinds of error must end the operation at the point where they arise: the step "after"
    // is never recorded, and guarded() returns normally once the message is shown.
    platform::guarded([&] {
        steps << "before";
        if (fileError)
            platform::failCannotCreate("temp/zamowienie.dat");
        throw std::runtime_error(message.toStdString());
        steps << "after";
    });
    QCOMPARE(steps, QStringList{"before"});
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(m_messages->messages().constFirst().caption, QStringLiteral("Skarvel"));

    // An error must not block what comes next. This operation runs to its end and adds no message.
    platform::guarded([&] { steps << "next handler"; });
    QCOMPARE(steps, (QStringList{"before", "next handler"}));
    QCOMPARE(m_messages->texts().size(), 1);
}

void TestPlatform::messageBox_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("notice") << false << QMessageBox::NoIcon;
    QTest::newRow("error") << true << QMessageBox::Critical;
}

void TestPlatform::messageBox()
{
    QFETCH(bool, error);
    QFETCH(QMessageBox::Icon, icon);
    // Ends the capture, so that a real box opens and can be examined.
    m_messages.reset();

    QWidget owner;
    owner.show();
    const QString text = QStringLiteral("W przypadku rozruchu kompresora typu SOFTSTART rozruch "
                                        "jest wykonywany tylko na zamówienie.");
    QString title;
    QString shownText;
    // Starts as an icon that neither row expects, so a box that was never seen can't pass.
    QMessageBox::Icon shownIcon = QMessageBox::Question;
    QList<QMessageBox::StandardButton> buttons;
    bool modal = false;
    QTimer closer;
    // The box holds up the code that opens it, so a timer started beforehand looks at it from
    // within. A tick that finds no box yet returns, and the next one tries again.
    QObject::connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        shownText = box->text();
        shownIcon = box->icon();
        for (QAbstractButton* button : box->buttons())
            buttons << box->standardButton(button);
        modal = box->isModal();
        // Closes the box and lets showError() or showNotice() return. Everything wanted from it
        // has been copied by then.
        box->accept();
    });
    closer.start(10);
    if (error)
        platform::showError(&owner, text);
    else
        platform::showNotice(&owner, text);

    QCOMPARE(title, "Skarvel");
    QCOMPARE(shownText, text);
    QCOMPARE(shownIcon, icon);
    QCOMPARE(buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(modal);
}

// ---- working files ----

void TestPlatform::textFileBytes()
{
    // One byte for each character, "ż" as BF and "€" as 80, and CR LF after each line, the empty
    // and the last one included. The expected literal is split before "D" because a hex escape
    // would take that letter as another digit.
    platform::writeTextFile("temp/x.dat", {QStringLiteral("Zażółć gęślą jaźń"), QString(), QStringLiteral("ŁÓDŹ € ")});
    // clang-format off
    QCOMPARE(support::fileBytes("temp/x.dat"), QByteArray("Za\xbf\xf3\xb3\xe6 g\xea\x9c" "l\xb9 ja\x9f\xf1\r\n"
                                                 "\r\n"
                                                 "\xa3\xd3" "D\x8f \x80 \r\n"));
    // clang-format on

    platform::writeTextFile("temp/x.dat", {});
    // No lines give an empty file, not a single line end, and nothing of the earlier content is
    // left.
    QCOMPARE(support::fileBytes("temp/x.dat"), QByteArray());
}

void TestPlatform::textFileRoundTrip()
{
    // The run of blanks and the line of nothing but blanks must survive: neither writing nor
    // reading may trim.
    const QStringList lines = {QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ"),
                               QStringLiteral("Ilość kompresorów:              2"), QString("  ")};
    platform::writeTextFile("temp/x.dat", lines);
    // Reading gives the text as one string with its CR LF line ends kept.
    QCOMPARE(platform::readTextFile("temp/x.dat"), lines.join("\r\n") + "\r\n");
}

void TestPlatform::rtfReadBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");

    // Every kind of text the writer escapes, sizes, bold, indents and an empty paragraph.
    const platform::RtfFont font{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Lucida Console"), true};
    const QList<platform::RtfParagraph> paragraphs{
        {5, {50, true}, {{QStringLiteral("Fax"), {50, true}}}},
        {40, {8, false}, {}},
        {40,
         {8, false},
         {{QStringLiteral("Mroźna 7, {klamry} \\ i\ttab"), {8, false}}, {QStringLiteral("  dwie"), {8, true}}}},
        {25, {8, true}, {{QString::fromUtf8("→ Łódź ŻÓŁW"), {8, true}}}},
    };
    const QByteArray written = platform::rtfDocument(font, paragraphs);
    QTest::newRow("written by this program") << written << true;
    QTest::newRow("cut short") << written.left(written.size() - 40) << false;
    QTest::newRow("another program's") << QByteArray("{\\rtf1\\ansi Zamówienie\\par}") << false;
    QTest::newRow("nothing") << QByteArray() << false;
    QByteArray unknownWord = written;
    // "\line" is a proper RTF word, so this document is refused for not being in the writer's own
    // form, not for being damaged.
    unknownWord.replace("\\par\n", "\\line\n");
    QTest::newRow("a control word it never writes") << unknownWord << false;
}

// A document read back writes again as the very same bytes; anything else is not taken.
void TestPlatform::rtfReadBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    const std::optional<platform::RtfContent> read = platform::readRtfDocument(bytes);
    QCOMPARE(read.has_value(), readable);
    if (read)
        QCOMPARE(platform::rtfDocument(read->font, read->paragraphs), bytes);
}

void TestPlatform::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<WriteFailure>("failure");
    QTest::newRow("folder read-only") << WriteFailure::FolderReadOnly;
    QTest::newRow("file read-only") << WriteFailure::FileReadOnly;
    QTest::newRow("target is a folder") << WriteFailure::TargetIsFolder;
    QTest::newRow("disk full halfway") << WriteFailure::DiskLimit;
    QTest::newRow("character outside the code page") << WriteFailure::Unencodable;
    QTest::newRow("lone surrogate ending the last line") << WriteFailure::LoneSurrogateAtEnd;
}

void TestPlatform::failedWriteKeepsOldFile()
{
    QFETCH(WriteFailure, failure);
    const QString path = "temp/x.dat";
    const QByteArray oldBytes = "stare\r\n";
    // Each line takes 12 bytes with its line end, 2400 in all, far beyond the 16 bytes the disk
    // limit row allows.
    QStringList lines(200, QStringLiteral("nowa treść"));

    // In this row a folder stands where the file should go; in the others an old file does, and it
    // must survive.
    if (failure == WriteFailure::TargetIsFolder) {
        QVERIFY(QDir().mkdir(path));
    } else {
        platform::writeTextFile(path, {"stare"});
        QCOMPARE(support::fileBytes(path), oldBytes);
    }
    struct rlimit oldLimit {};
    switch (failure) {
    case WriteFailure::FolderReadOnly:
    case WriteFailure::FileReadOnly:
        // Permission bits don't stop root, so the write would succeed and these two rows would
        // prove nothing.
        if (runningAsRoot())
            QSKIP("permissions do not hold for root");
        // A read-only folder refuses new files but can still be listed for the last check. A
        // read-only file in a writable folder could still be replaced by renaming another over it,
        // so that row demands that its own permission be respected.
        QVERIFY(QFile::setPermissions(failure == WriteFailure::FolderReadOnly ? "temp" : path,
                                      failure == WriteFailure::FolderReadOnly ? QFile::ReadOwner | QFile::ExeOwner
                                                                              : QFile::ReadOwner));
        break;
    case WriteFailure::DiskLimit: {
        // The process may write no more than a few bytes to any file, as when a disk fills.
        std::signal(SIGXFSZ, SIG_IGN);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write call fails with an error instead.
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
        // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
        // afterwards.
        const struct rlimit smallLimit = {16, oldLimit.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
        break;
    }
    case WriteFailure::Unencodable:
        // Half of the text before it can be encoded, so the failure comes in the middle.
        lines[100] = QStringLiteral("Щ");
        break;
    case WriteFailure::LoneSurrogateAtEnd:
        // At the very end no further character follows that would show the surrogate to be
        // unpaired, so it is easily missed.
        lines.last() += QChar(0xD800);
        break;
    case WriteFailure::TargetIsFolder:
        break;
    }

    const QString error = fileErrorOf([&] { platform::writeTextFile(path, lines); });
    // Set back before the first check: a failed check returns at once and would leave the limit on
    // for the rest of the run.
    if (failure == WriteFailure::DiskLimit)
        setrlimit(RLIMIT_FSIZE, &oldLimit);

    QCOMPARE(error, "Cannot create file temp/x.dat");
    if (failure == WriteFailure::TargetIsFolder)
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(support::fileBytes(path), oldBytes);
    // Hidden entries are listed too, so no temporary file may be left beside the target.
    QCOMPARE(QDir("temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"x.dat"});
}

void TestPlatform::missingFolderIsNotCreated()
{
    // Takes away the folder that init() made. The write must fail and must not bring it back.
    QVERIFY(QDir("temp").removeRecursively());
    QCOMPARE(fileErrorOf([] { platform::writeTextFile("temp/x.dat", {"a"}); }), "Cannot create file temp/x.dat");
    QVERIFY(!QFileInfo::exists("temp"));
}

void TestPlatform::unreadableFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << "temp/dane.dat";
    QTest::newRow("missing folder") << "brak/dane.dat";
    // This folder exists, made by init(), so opening it fails for being a folder and not for being
    // absent.
    QTest::newRow("a folder") << "temp";
}

void TestPlatform::unreadableFile()
{
    QFETCH(QString, path);
    QCOMPARE(fileErrorOf([&] { platform::readTextFile(path); }), "Cannot open file " + path);
}

// ---- fonts ----

void TestPlatform::windows1250Filter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("firstOutside");

    const QString fits = QString::fromUtf8("Zażółć gęślą jaźń € § ÄÖÜ\r\n\t");
    QTest::newRow("all in the code page") << fits << fits << "";
    // The filter joins letter and accent first, so "z" with U+0307 is kept as "ż". The search for
    // the first character outside looks at the text as given and reports that bare accent.
    QTest::newRow("accents apart from their letters")
        << QString::fromUtf8("Zaz\u0307o\u0301\u0142c\u0301 ZO\u0301L\u0141") << QString::fromUtf8("Zażółć ZÓLŁ")
        << "\u0307";
    // A letter the code page lacks gives up just the accent that doesn't fit: "ñ" becomes "n",
    // while U+01D8, a "ü" with an acute, becomes "ü". The "ö" stays as it is.
    QTest::newRow("letters the code page lacks, with its letter")
        << QString::fromUtf8("Muñoz, Ångström, \u01D8") << QString::fromUtf8("Munoz, Angström, ü")
        << QString::fromUtf8("ñ");
    QTest::newRow("other scripts and symbols") << QString::fromUtf8("xЖλ中🙂y") << "xy" << QString::fromUtf8("Ж");
    // The character takes two UTF-16 units and must be reported as a pair, not as its first half.
    QTest::newRow("beyond the basic plane, whole") << QString::fromUtf8("a🙂") << "a" << QString::fromUtf8("🙂");
    QTest::newRow("accents without a letter") << QString::fromUtf8("\u0301a \u0303") << "a "
                                              << "\u0301";
    // Built from QChar values, since a lone surrogate has no valid UTF-8 form to write in a
    // literal.
    QTest::newRow("lone surrogates") << QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b") + QChar(0xD800)
                                     << "ab" << QString(QChar(0xDC00));
}

// The one filter of the customer fields: composed, and cut down to what the code page holds.
void TestPlatform::windows1250Filter()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, firstOutside);
    QCOMPARE(platform::keepWindows1250(text), kept);
    // Whatever went in, the filter's result must pass the check for the code page.
    QVERIFY(platform::fitsWindows1250(kept));
    QCOMPARE(platform::firstOutsideWindows1250(text), firstOutside);
}

void TestPlatform::windowFonts()
{
    // QFontInfo describes the font really used after matching. Its family must be one of those
    // asked for, so a system fallback fails the test.
    const QFontInfo window(platform::windowFont());
    QVERIFY2(platform::windowFont().families().contains(window.family()), qPrintable(window.family()));
    QCOMPARE(window.pixelSize(), 11);

    const QFontInfo fixed(platform::fixedPitchFont(8));
    QVERIFY2(platform::fixedPitchFont(8).families().contains(fixed.family()), qPrintable(fixed.family()));
    // Asked of the font in use, because columns lined up with blanks need letters of equal width.
    QVERIFY(fixed.fixedPitch());
    QCOMPARE(fixed.pointSize(), 8);
}

// The controls are widgets, so this test needs a full QApplication, unlike the tests of orders and
// pictures.
QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
