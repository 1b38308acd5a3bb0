/*
 * Makes up an office's customers and orders from one random generator. The constructor draws the
 * whole customer list; each call of order() then picks a customer, places the order within ten
 * years, draws a plant, and lets describe() and faxOf() build the summary and the fax from what is
 * already set. As the draws share one sequence, adding, removing or moving one changes what
 * follows it for the same seed. The order's key is made without that generator.
 */
#include "bench/office_history.h"

#include <QStringList>

#include <cmath>

namespace bench {

namespace {

// Empty parts are kept, so a list that ends in a bar gets an empty last entry.
QStringList words(const char* utf8)
{
    return QString::fromUtf8(utf8).split(QLatin1Char('|'));
}

// The thirteen women's names must stay in front: makeCustomer() tells a woman by an index below
// 13.
const QStringList firstNames =
    words("Anna|Maria|Katarzyna|Małgorzata|Agnieszka|Barbara|Ewa|Krystyna|Elżbieta|Zofia|Joanna|Magdalena|Monika|"
          "Jan|Andrzej|Piotr|Krzysztof|Stanisław|Tomasz|Paweł|Józef|Marcin|Marek|Michał|Grzegorz|Jerzy|Tadeusz|"
          "Adam|Łukasz|Zbigniew|Ryszard|Dariusz|Henryk|Mariusz|Kazimierz|Wojciech|Robert|Mateusz|Marian|Rafał");
const QStringList surnames =
    words("Nowak|Kowalski|Wiśniewski|Wójcik|Kowalczyk|Kamiński|Lewandowski|Zieliński|Szymański|Woźniak|Dąbrowski|"
          "Kozłowski|Jankowski|Mazur|Kwiatkowski|Krawczyk|Piotrowski|Grabowski|Nowakowski|Pawłowski|Michalski|"
          "Nowicki|Adamczyk|Dudek|Zając|Wieczorek|Jabłoński|Król|Majewski|Olszewski|Jaworski|Wróbel|Malinowski|"
          "Pawlak|Witkowski|Walczak|Stępień|Górski|Rutkowski|Michalak|Sikora|Ostrowski|Baran|Duda|Szewczyk|"
          "Tomaszewski|Pietrzak|Marciniak|Wróblewski|Zalewski|Jakubowski|Jasiński|Zawadzki|Sadowski|Bąk|"
          "Chmielewski|Włodarczyk|Borkowski|Czarnecki|Sawicki");
const QStringList towns =
    words("Warszawa|Kraków|Łódź|Wrocław|Poznań|Gdańsk|Szczecin|Bydgoszcz|Lublin|Białystok|Katowice|Gdynia|"
          "Częstochowa|Radom|Toruń|Sosnowiec|Rzeszów|Kielce|Gliwice|Olsztyn|Zabrze|Bytom|Rybnik|Opole|Tychy|"
          "Elbląg|Płock|Wałbrzych|Włocławek|Tarnów|Chorzów|Koszalin|Kalisz|Legnica|Grudziądz");
const QStringList streets =
    words("Polna|Leśna|Słoneczna|Krótka|Szkolna|Ogrodowa|Lipowa|Brzozowa|Łąkowa|Kwiatowa|Kościuszki|Mickiewicza|"
          "Sienkiewicza|Kolejowa|Przemysłowa|Fabryczna|Długa|Spacerowa|Parkowa|Zielona");
const QStringList trades = words("Chłodnictwo|Klimatyzacja|Chłodnie|Instalacje|Serwis Chłodniczy|Technika Chłodnicza");
// The bar at the end adds an empty fifth entry, so about one company in five has no legal form.
const QStringList companyForms = words("sp. z o.o.|s.c.|sp. j.|S.A.|");

const QStringList powers = words("4,0 kW 8 A|5,5 kW 11 A|7,5 kW 15 A|11 kW 22 A|15 kW 29 A|18,5 kW 36 A|22 kW 43 A|"
                                 "30 kW 58 A");
const QStringList starts = words("Bezpośredni|Gwiazda-trójkąt|Softstart|Falownik");
const QStringList fanPowers = words("0,25 kW 0,8 A|0,37 kW 1,1 A|0,55 kW 1,5 A|0,75 kW 2,0 A|1,1 kW 2,6 A");
// describe() compares with "Grzałki elektryczne" letter for letter, so a change to that entry must
// be made there too.
const QStringList heatings = words("Brak|Grzałki elektryczne|Gorącym gazem|Wodą");
const QStringList controllers = words("EKC 202|EKC 302|AK-CC 550|Carel IR33|Dixell XR60");
const QStringList evaporators = words("Sufitowy|Ścienny|Kanałowy|Podstropowy");

// Each entry is equally likely, so repeating one in a list would make it more frequent. The list
// must not be empty.
QString pick(QRandomGenerator& random, const QStringList& list)
{
    return list[random.bounded(int(list.size()))];
}

// Padding counts characters, not UTF-8 bytes, so values line up from the 41st column: "Ilość
// kompresorów:" has 18 and gets 22 spaces. A label of 40 or more is kept whole and meets its value
// without a space.
QString line(const char* label, const QString& value)
{
    return QString::fromUtf8(label).leftJustified(40) + value;
}

// Text rather than a number, so that leading zeros survive: a postcode may begin with 0.
QString digits(QRandomGenerator& random, int count)
{
    QString text;
    for (int digit = 0; digit < count; ++digit)
        text += QChar(u'0' + random.bounded(10));
    return text;
}

// A surname as a woman bears it: "Kowalski" → "Kowalska".
QString feminine(const QString& surname)
{
    // Only adjectival endings change: "Zawadzki" gives "Zawadzka", while "Nowak" stays as it is.
    if (surname.endsWith(QLatin1String("ski")) || surname.endsWith(QLatin1String("cki"))
        || surname.endsWith(QLatin1String("dzki")))
        return surname.chopped(1) + QLatin1Char('a');
    return surname;
}

OfficeCustomer makeCustomer(QRandomGenerator& random)
{
    const int first = random.bounded(int(firstNames.size()));
    const bool woman = first < 13;
    QString surname = pick(random, surnames);
    // Changed before the name, the company and the e-mail address are built, so that they use the
    // same form.
    if (woman)
        surname = feminine(surname);
    const QString town = pick(random, towns);
    const QString street = pick(random, streets);
    OfficeCustomer customer;
    customer.details.name = firstNames[first] + QLatin1Char(' ') + surname;
    switch (random.bounded(3)) {
    case 0:
        customer.details.company = pick(random, trades) + QLatin1Char(' ') + surname;
        break;
    case 1:
        customer.details.company = pick(random, trades) + QLatin1Char(' ') + town;
        break;
    default:
        customer.details.company = surname + QStringLiteral(" i Wspólnicy");
        break;
    }
    const QString form = pick(random, companyForms);
    if (!form.isEmpty())
        customer.details.company += QLatin1Char(' ') + form;
    // Ten digits grouped 3-3-2-2: 1234567890 becomes 123-456-78-90. The last is drawn like the
    // others, not worked out as a check digit.
    const QString nip = digits(random, 10);
    customer.details.taxNumber = nip.left(3) + QLatin1Char('-') + nip.mid(3, 3) + QLatin1Char('-') + nip.mid(6, 2)
                                 + QLatin1Char('-') + nip.mid(8);
    // The newline parts the street from the postcode and town, and the customer lines below split
    // the address at it. The upper bound is exclusive, so house numbers run from 1 to 119.
    customer.details.address = QStringLiteral("ul. %1 %2\n%3-%4 %5")
                                   .arg(street)
                                   .arg(random.bounded(1, 120))
                                   .arg(digits(random, 2), digits(random, 3), town);
    customer.details.phone = QStringLiteral("%1 %2 %3 %4")
                                 .arg(random.bounded(12, 95))
                                 .arg(digits(random, 3), digits(random, 2), digits(random, 2));
    customer.details.email = QStringLiteral("biuro@%1.pl").arg(surname.toLower());
    // Built from the details just set, so that the lines and the fields agree. The fax number is
    // left blank.
    customer.customerLines = {customer.details.name,
                              customer.details.company,
                              QStringLiteral("NIP: ") + customer.details.taxNumber,
                              customer.details.address.section(QLatin1Char('\n'), 0, 0),
                              customer.details.address.section(QLatin1Char('\n'), 1, 1),
                              QStringLiteral("Tel :") + customer.details.phone,
                              QStringLiteral("Fax :"),
                              QStringLiteral("e-mail: ") + customer.details.email};
    return customer;
}

// The summary as the windows word it, its choices and its price groups.
void describe(orders::OrderRecord& order, QRandomGenerator& random)
{
    // The plant must be set before this runs. Values that appear both as a choice and in the
    // summary are drawn once and kept, so that the two agree; others, such as the control of the
    // condenser fans, are drawn straight into their line. Upper bounds are exclusive: 1 to 3
    // compressors, 1 to 6 condenser fans.
    const QString power = pick(random, powers);
    const QString start = pick(random, starts);
    const QString compressors = QString::number(random.bounded(1, 4));
    const QString fans = QString::number(random.bounded(1, 7));
    const QString fanPower = pick(random, fanPowers);
    const QString heating = pick(random, heatings);
    const QString controller = pick(random, controllers);
    order.choices = {{QStringLiteral("MEKcom1"), power},     {QStringLiteral("RRKcom1"), start},
                     {QStringLiteral("IKse1"), compressors}, {QStringLiteral("IWed"), fans},
                     {QStringLiteral("MEWScom1"), fanPower}, {QStringLiteral("RGcom1"), heating},
                     {QStringLiteral("RSTcom1"), controller}};
    order.summaryLines = {QString(),
                          line("Przeznaczenie agregatu:", orders::plantCaption(order.plant)),
                          QString(),
                          line("Moc elektryczna kompresora:", power),
                          line("Rodzaj rozruchu:", start),
                          line("Ilość kompresorów:", compressors),
                          line("Ilość wentylatorów skraplacza:", fans),
                          line("Moc elektryczna wentylatora skraplacza:", fanPower),
                          line("Sterowanie wentylatorów skraplacza:", pick(random, starts))};
    // A chiller gets two pump lines in place of the four evaporator lines, and no IP_se choice.
    if (order.plant != orders::Plant::Chiller) {
        const QString evaporatorCount = QString::number(random.bounded(1, 5));
        order.choices.push_back({QStringLiteral("IP_se"), evaporatorCount});
        order.summaryLines << line("Rodzaj parownika:", pick(random, evaporators))
                           << line("Ilość parowników :", evaporatorCount)
                           << line("Ilość wentylatorów parownika:", QString::number(random.bounded(1, 5)))
                           << line("Moc elektryczna wentylatorów parownika :", pick(random, fanPowers));
    } else {
        order.summaryLines << line("Ilość pomp parownika:", QString::number(random.bounded(1, 3)))
                           << line("Moc elektryczna pomp parownika:", pick(random, fanPowers));
    }
    order.summaryLines << line("Rodzaj grzania/tajania:", heating) << line("Rodzaj sterownika:", controller)
                       << line("Rodzaj sterowania temperatury:", QStringLiteral("Termostat"));
    // The heaters' count and power appear only with electric heating, so the summary's length
    // varies with the choice as well as with the plant.
    if (heating == QLatin1String("Grzałki elektryczne"))
        order.summaryLines << line("Ilość grzałek:", QString::number(random.bounded(1, 7)))
                           << line("Moc elektryczna grzałek:", QStringLiteral("%1 kW").arg(random.bounded(1, 10)));
    // From 300000 to 2799999 grosze, that is 3000.00 to 27999.99 zł.
    const std::int64_t grosze = 300000 + random.bounded(2500000);
    order.total = pricing::Money::fromGrosze(grosze);
    // Set before the last summary line, which ends with this text.
    order.totalText = orders::totalText(order.total);
    // Whole-number division drops parts of a grosz: a total of 300000 gives 60000 and 42857, or
    // 600.00 and 428.57. The two prices are shares of the total and do not add up to it.
    order.summaryLines << QStringLiteral(" ")
                       << line("Cena szafy:", orders::totalText(pricing::Money::fromGrosze(grosze / 5)))
                       << line("Cena sterownika:", orders::totalText(pricing::Money::fromGrosze(grosze / 7)))
                       << QString() << QString::fromUtf8(" Cena orientacyjna (netto): ") + order.totalText;
}

// The fax as the wizard saves it: the recipient, the summary and the customer in RTF.
QByteArray faxOf(const orders::OrderRecord& order)
{
    // The brace opened here is closed by the return below. The header declares code page 1250, in
    // which the escape \'d3 is Ó.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\n"
                     "\\viewkind4\\uc1\\pard\\fs28\\b ZAM\\'d3WIENIE\\b0\\fs20\\par\n"
                     "\\pard Do: Dzia\\'b3 Sprzeda\\'bfy, fax 22 000 00 00\\par\n";
    // Lines go in without RTF escaping, so the word lists must hold no backslash or brace, which a
    // reader would take as control characters.
    for (const QString& summaryLine : order.summaryLines)
        rtf += "\\pard\\li284 " + summaryLine.toLatin1() + "\\par\n";
    for (const QString& customerLine : order.customerLines)
        rtf += "\\pard\\li284 " + customerLine.toLatin1() + "\\par\n";
    // The same signature paragraph twelve times over: it adds length to the fax but nothing that
    // differs between orders.
    rtf += QByteArray("\\pard\\par Podpis: ........................\\par\n").repeated(12);
    return rtf + "}";
}

} // namespace

OfficeHistory::OfficeHistory(quint32 seed)
    : m_random(seed)
{
    // Drawn before any order, so the customers do not depend on how many orders are asked for. The
    // list does not grow afterwards, which keeps the references from repeatCustomer() valid.
    m_customers.reserve(customerCount);
    for (int customer = 0; customer < customerCount; ++customer)
        m_customers.push_back(makeCustomer(m_random));
}

// A few customers order often, most now and then: the customer's rank drawn from a skewed
// distribution.
const OfficeCustomer& OfficeHistory::repeatCustomer()
{
    // Raising a number between 0 and 1 to the power 2.5 pulls it towards 0: 0.25 becomes about
    // 0.03 and 0.5 about 0.18. So a quarter of the orders go to the first 3% of the customers and
    // half to the first 18%.
    const double skewed = std::pow(m_random.generateDouble(), 2.5);
    return m_customers[std::size_t(skewed * customerCount) % m_customers.size()];
}

orders::OrderRecord OfficeHistory::order(int number, int count)
{
    const OfficeCustomer& customer = repeatCustomer();
    orders::OrderRecord order;
    order.key = orders::newOrderKey();
    // Seconds between the two dates, 3653 days or 315619200. Kept in 64 bits, as the product with
    // the order's number below overflows 32.
    const qint64 decade = QDateTime(QDate(2016, 1, 1), QTime(7, 0)).secsTo(QDateTime(QDate(2026, 1, 1), QTime(7, 0)));
    // Orders are spread evenly, each up to 599 s late: number 500000 of 1000000 falls at about
    // 19:00 on 31 December 2020. A million orders stand some 315 s apart, so neighbours may swap
    // in time and the dates do not strictly rise with the number. The max keeps a count of 0 from
    // dividing by zero.
    order.orderedAt =
        QDateTime(QDate(2016, 1, 1), QTime(7, 0)).addSecs(decade * number / std::max(count, 1) + m_random.bounded(600));
    // Relies on 0, 1 and 2 being the values of Plant; a further plant needs a higher bound to be
    // drawn.
    order.plant = orders::Plant(m_random.bounded(3));
    order.customer = customer.details;
    order.customerLines = customer.customerLines;
    // The plant must come before this, and the fax after it, since the fax copies the summary
    // lines and the customer lines.
    describe(order, m_random);
    order.faxRtf = faxOf(order);
    return order;
}

} // namespace bench
