// Reaction to a change: one user change in each section of the air-handling-unit window, from
// the key event to the price labels and suma_lab written, and the floor of any reaction to a
// list pick that the changes are checked against. Each change goes one way and the next goes
// back, so that every event is a real change of the selection.
#include "tests/window_fixture.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QTest>

namespace {

// Measures key events on the target, each one way and the next back. The first pair must
// change the label and restore it, or the figure would time events that change nothing.
void measureBackAndForth(QWidget* target, Qt::Key onward, Qt::Key back, const QLabel* label)
{
    const QString before = label->text();
    QTest::keyClick(target, onward);
    QVERIFY2(label->text() != before, "the change did not reach the label");
    QTest::keyClick(target, back);
    QCOMPARE(label->text(), before);

    bool isOnward = true;
    QBENCHMARK {
        QTest::keyClick(target, isOnward ? onward : back);
        isOnward = !isOnward;
    }
}

} // namespace

class ChangeBenchmark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void change_data();
    void change();
    void listPickFloor();
};

// The pointer rests outside the window. Over it, Qt on X asks the X server where the pointer is
// each time a change shows a widget (the AHU switch shows six price labels), so that hovering
// stays right; those round trips to the server are left out of the figure and measured apart.
void ChangeBenchmark::initTestCase()
{
    QCursor::setPos(0, 0);
}

void ChangeBenchmark::change_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("keyOnward");
    QTest::addColumn<int>("keyBack");
    QTest::addColumn<int>("setupPresses"); // onward presses before measuring

    QTest::newRow("compressor power pick") << QByteArray("MEKcom1") << int(Qt::Key_Down) << int(Qt::Key_Up) << 0;
    QTest::newRow("condenser fan count step") << QByteArray("IWed") << int(Qt::Key_Up) << int(Qt::Key_Down) << 0;
    QTest::newRow("AHU switch") << QByteArray("centrala_com") << int(Qt::Key_Down) << int(Qt::Key_Up) << 0;
    // Between hot gas and electric heating, which also switches the heater controls.
    QTest::newRow("heating type") << QByteArray("RGT_com") << int(Qt::Key_Down) << int(Qt::Key_Up) << 1;
}

void ChangeBenchmark::change()
{
    QFETCH(QByteArray, control);
    QFETCH(int, keyOnward);
    QFETCH(int, keyBack);
    QFETCH(int, setupPresses);

    windows::AirHandlingUnitWindow window;
    showActive(&window);
    auto* target = window.findChild<QWidget*>(QString::fromLatin1(control));
    QVERIFY(target);
    const auto* total = window.findChild<QLabel*>(QStringLiteral("suma_lab"));
    QVERIFY(total);
    for (int i = 0; i < setupPresses; ++i)
        QTest::keyClick(target, Qt::Key(keyOnward));

    measureBackAndForth(target, Qt::Key(keyOnward), Qt::Key(keyBack), total);
}

// The floor of any reaction to a list pick, with the same Qt, build and key events: a plain
// QComboBox whose handler writes one QLabel, no price rule, no section, no other control.
void ChangeBenchmark::listPickFloor()
{
    const QStringList prices{QStringLiteral("0,00 zł"), QStringLiteral("1250,00 zł")};
    QWidget window;
    QComboBox list(&window);
    list.addItems({QStringLiteral("Nie"), QStringLiteral("Tak")});
    QLabel price(prices.first(), &window);
    price.move(0, list.sizeHint().height());
    connect(&list, &QComboBox::currentIndexChanged, &price,
            [&](int position) { price.setText(prices.value(position)); });
    showActive(&window);

    measureBackAndForth(&list, Qt::Key_Down, Qt::Key_Up, &price);
}

QTEST_MAIN(ChangeBenchmark)
#include "bench_changes.moc"
