/*
 * Plays one customer's order through the program's visible windows, leaving the mouse and keyboard
 * work to the user_drive helpers. Each stage needs the one before it: the start window opens the
 * plant window, a compressor is picked there, and the wizard opened from it is filled page by
 * page. The caller's callback runs between the actions, while the window it is given is still on
 * show. A failed check throws DriveError, which ends the sequence where it stands.
 */
#include "tools/demo/typical_order.h"

#include "tools/demo/user_drive.h"

#include <QLabel>
#include <QWidget>

namespace drive {

namespace {

struct Field {
    const char* name;
    const char* text;
};

// An obviously fictitious customer.
constexpr Field customer[] = {
    {"nazwisko", "Jan Kowalski"},
    {"firma", "Chłodnie Przykładowe s.c."},
    {"nip", "123-456-32-18"},
    {"adres", "ul. Polarna 12\n60-100 Poznań\nwoj. wielkopolskie"},
    {"telefon", "(0-61) 100 20 30"},
    {"faks", "(0-61) 100 20 31"},
    {"mail", "jan.kowalski@example.net"},
};

QString utf8(const char* text)
{
    // The customer's texts hold Polish letters such as ł and ń, several bytes each in UTF-8, which
    // a Latin-1 reading would split.
    return QString::fromUtf8(text);
}

void expectChange(const QString& before, QWidget& window, const char* label)
{
    if (window.findChild<QLabel*>(QString::fromLatin1(label))->text() == before)
        throw DriveError(QStringLiteral("%1 did not change").arg(QString::fromLatin1(label)).toStdString());
}

void describePlant(QWidget& plantWindow, const StepShown& stepShown)
{
    // Read before anything is entered: the later check asks only whether the total moved, so it
    // needs no known price.
    const QString initialTotal = plantWindow.findChild<QLabel*>(QStringLiteral("suma_lab"))->text();
    pick(plantWindow, "MEKcom1", utf8("30 kW 58 A"));
    type(plantWindow, "IKse1", QStringLiteral("2"));
    expectChange(initialTotal, plantWindow, "suma_lab");
    click(plantWindow, "pokaz_ceny_tb");
    stepShown("air-handling-unit-prices", plantWindow);
}

void lookAtAboutBox(QWidget& plantWindow, const StepShown& stepShown)
{
    chooseMenu(plantWindow, QStringLiteral("Info"), QStringLiteral("O firmie..."));
    QWidget& aboutBox = window("AboutBox");
    stepShown("about-box", aboutBox);
    click(aboutBox, "Image16");
}

void fillOrder(QWidget& plantWindow, const StepShown& stepShown)
{
    click(plantWindow, "zamow_tb");
    QWidget& wizard = window("zamow_form");
    stepShown("order-summary", wizard);
    click(wizard, "dalej_bt");
    // These fields must be on show by now, after the first "dalej_bt" click, because type()
    // refuses a control that is not visible.
    for (const Field& field : customer)
        type(wizard, field.name, utf8(field.text));
    stepShown("order-customer-panel", wizard);
    click(wizard, "dalej_bt");
    stepShown("order-customer-data", wizard);
    click(wizard, "dalej_bt");
    // "Drukuj..." appears once the fax is built and saved.
    if (!wizard.findChild<QWidget*>(QStringLiteral("drukuj_bt"))->isVisible())
        throw DriveError("the fax was not built");
    stepShown("order-fax", wizard);
}

} // namespace

QWidget& openPlantWindow(const char* picture, const char* plantWindow)
{
    click(window("Start_form"), picture);
    return window(plantWindow);
}

void placeTypicalOrder(const StepShown& stepShown)
{
    stepShown("start", window("Start_form"));
    QWidget& plantWindow = openPlantWindow("Image7", "Form1");
    stepShown("air-handling-unit", plantWindow);
    describePlant(plantWindow, stepShown);
    lookAtAboutBox(plantWindow, stepShown);
    fillOrder(plantWindow, stepShown);
}

} // namespace drive
