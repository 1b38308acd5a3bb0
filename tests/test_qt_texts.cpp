// Qt's own texts in Polish, as the program's are, whatever the locale: the print dialog, the
// context menus of the wizard's text area and fields, and the buttons of a message box. The
// print server is nowhere (CUPS_SERVER), so the dialog shows none of the machine's printers.
#include "platform/desktop/messages.h"
#include "platform/desktop/qt_translation.h"
#include "support/print_dialog.h"
#include "support/shown_texts.h"
#include "support/wizard_driver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

namespace {

const QStringList summary{QString(), QString::fromUtf8("Przeznaczenie agregatu:                 Chiller")};

// The items of the context menu that a right click on the control opens.
QStringList contextMenuItems(QWidget* control)
{
    QWidget* target = control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        target = area->viewport();
    const QPoint inside(5, 5);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, target->mapToGlobal(inside));
    QApplication::sendEvent(target, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            items << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    menu->close();
    return items;
}

} // namespace

class QtTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void printDialog();
    void contextMenus_data();
    void contextMenus();
    void messageBoxButtons();

private:
    support::WizardDriver m_driver;
};

void QtTextsTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    // An English desktop: the texts are Polish all the same.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::installPolishQtTexts();
    platform::installPolishQtTexts();
    QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator*>().size(), 1);
    QVERIFY(m_driver.start());
}

void QtTextsTest::init()
{
    QVERIFY(m_driver.reset());
}

void QtTextsTest::cleanup()
{
    QVERIFY(m_driver.finish());
    support::removeWorkingFolder();
}

// Title, printer choice and buttons; an English text left anywhere shows as one not listed.
void QtTextsTest::printDialog()
{
    QVERIFY(m_driver.orderToFax(summary));
    QStringList texts;
    support::whenPrintDialogOpens(this, [&](QPrintDialog* dialog) {
        texts = QStringList{dialog->windowTitle()} + support::shownTexts(dialog);
        dialog->reject();
    });
    m_driver.click("drukuj_bt");
    const QStringList polish{
        QString::fromUtf8("Drukowanie"), QString::fromUtf8("&Nazwa:"),   QString::fromUtf8("&Właściwości"),
        QString::fromUtf8("Położenie:"), QString::fromUtf8("Typ:"),      QString::fromUtf8("Wy&drukuj"),
        QString::fromUtf8("Anuluj"),     QString::fromUtf8("&Opcje >>"), QString::fromUtf8("Drukarka")};
    QVERIFY(!texts.isEmpty());
    for (const QString& text : texts)
        QVERIFY2(polish.contains(text), qPrintable(text));
    for (const char* expected : {"Drukowanie", "Wy&drukuj", "Anuluj", "&Opcje >>"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(QLatin1Char('|'))));
}

void QtTextsTest::contextMenus_data()
{
    QTest::addColumn<int>("wizardStep");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("items");
    const QStringList readOnly{"S&kopiuj", "Zaznacz wszystko"};
    const QStringList editable{"&Cofnij", QString::fromUtf8("&Przywróć"), "W&ytnij",         "S&kopiuj",
                               "&Wklej",  QString::fromUtf8("Usuń"),      "Zaznacz wszystko"};
    QTest::newRow("summary") << 0 << "zamowienie" << readOnly;
    QTest::newRow("customer field") << 1 << "nazwisko" << editable;
    QTest::newRow("address") << 1 << "adres" << editable;
    QTest::newRow("fax") << 3 << "zamowienie" << readOnly;
}

// The items of a right click's menu, without their shortcuts, on the text area read-only and in
// the fields being filled in.
void QtTextsTest::contextMenus()
{
    QFETCH(int, wizardStep);
    QFETCH(QString, control);
    QFETCH(QStringList, items);
    QVERIFY(m_driver.order(summary));
    if (wizardStep >= 1)
        m_driver.click("dalej_bt");
    if (wizardStep >= 2) {
        m_driver.fillInCustomer();
        m_driver.click("dalej_bt");
        m_driver.click("dalej_bt");
    }
    const QStringList shown = contextMenuItems(m_driver.field<QWidget>(control.toLatin1().constData()));
    QVERIFY2(shown == items, qPrintable(shown.join(QLatin1Char('|'))));
}

// A message box with details: its buttons, as the program's error messages show them.
void QtTextsTest::messageBoxButtons()
{
    QStringList texts;
    QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts = QStringList{box->windowTitle()} + support::shownTexts(box);
            box->accept();
        }
    });
    platform::showError(m_driver.wizard(), QString::fromUtf8("Nie można rozpocząć drukowania."),
                        QStringLiteral("CUPS"));
    QCOMPARE(texts, (QStringList{"Skarvel", QString::fromUtf8("Nie można rozpocząć drukowania."), "OK",
                                 QString::fromUtf8("Pokaż szczegóły...")}));
}

QTEST_MAIN(QtTextsTest)
#include "test_qt_texts.moc"
