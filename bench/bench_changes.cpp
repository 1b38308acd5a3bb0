// Reaction to a change: one user change in each section of the air-handling-unit window, from
// the key event to the price labels and suma_lab written. Each change goes one way and the
// next goes back, so that every event is a real change of the selection.
#include "tests/window_fixture.h"

#include <QCursor>
#include <QLabel>
#include <QTest>

class ChangeBenchmark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void change_data();
    void change();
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
    for (int i = 0; i < setupPresses; ++i)
        QTest::keyClick(target, Qt::Key(keyOnward));

    // The measured events must reach the price: onward changes the total, back restores it.
    const QString before = total->text();
    QTest::keyClick(target, Qt::Key(keyOnward));
    QVERIFY2(total->text() != before, "the change did not reach the total");
    QTest::keyClick(target, Qt::Key(keyBack));
    QCOMPARE(total->text(), before);

    bool onward = true;
    QBENCHMARK {
        QTest::keyClick(target, Qt::Key(onward ? keyOnward : keyBack));
        onward = !onward;
    }
}

QTEST_MAIN(ChangeBenchmark)
#include "bench_changes.moc"
