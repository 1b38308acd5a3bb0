// The price lists a computer knows: a maker's file loaded and kept in the user's data folder
// (owner-only, read back in the next run), a refused file that changes nothing, a list removed, a
// kept file that no longer reads set aside with one message, and a list waiting for its first day
// that takes over on it.
// moc 6.4 cannot read GCC 12's <concepts> unless a Qt header came first, so QtTest leads.
#include <QtTest>

#include "doubled_price_list.h"
#include "price_lists/local_price_list_keeper.h"
#include "price_lists/price_list_file.h"
#include "price_lists/price_list_registry.h"
#include "support/file_bytes.h"

using price_lists::PriceListRegistry;

namespace {

// These two days sit on either side of the switch: the built-in list is in force on the first, the
// doubled list from the second. Both depend on the first day set in doubledPriceList() and must
// move with it.
const QDate beforeDoubled(2026, 12, 31);
const QDate doubledFirstDay(2027, 1, 1);
const QString doubledName = QString::fromUtf8("Cennik podwójny");

// Asked for on each call rather than held in a constant, which would be set before initTestCase()
// has given the application its name.
QString folder()
{
    return price_lists::keptPriceListsFolder();
}

// Stands for one run of the program: a new registry that reads what earlier ones left in the
// folder, so a second call within a test acts as a restart. A spy can only be attached after
// readKept() has finished; a test that needs the signals sent during it builds its registry by
// hand.
std::unique_ptr<PriceListRegistry> registryOfThisComputer()
{
    auto registry = std::make_unique<PriceListRegistry>(std::make_unique<price_lists::LocalPriceListKeeper>(folder()));
    registry->readKept();
    return registry;
}

// Gives each list as its name, a slash and its file name, in the order of lists(). The built-in
// list has no file, so its entry ends at the slash: "Cennik podstawowy/".
QStringList namesOf(const PriceListRegistry& registry)
{
    QStringList names;
    for (const price_lists::KnownPriceList& known : registry.lists())
        names << QString::fromStdString(known.list->name) + u'/' + known.fileName;
    return names;
}

// Every file under the kept lists' folder, by its path there.
QStringList filesKept()
{
    QStringList files;
    // Hidden files are walked too, so a leftover under a dotted name would show up in the
    // comparison. A folder that does not exist gives an empty list.
    QDirIterator walk(folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files << QDir(folder()).relativeFilePath(walk.next());
    return files;
}

// Writes outside the kept lists' folder, so the file being loaded is not counted by filesKept()
// and init() does not clear it. That matters for the _data method, which Qt Test runs before
// init(). A failed write only warns, because QVERIFY cannot be used in a function that returns a
// value.
QString scratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::current().filePath(QStringLiteral("loaded/") + name);
    QDir().mkpath(QFileInfo(path).path());
    if (!support::writeBytes(path, bytes))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

QString doubledFile()
{
    return scratchFile(QStringLiteral("cennik-2027.json"), price_lists::priceListJson(doubledPriceList()));
}

} // namespace

class TestPriceListRegistry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
        // Each test clears the folder: it must be the scratch home's, never a user's.
        QVERIFY2(folder().startsWith(QDir::currentPath() + u'/'), qPrintable(folder()));
    }
    void init()
    {
        // The path may hold a plain file, left by listThatCannotBeKeptIsNotKnown(), or a folder.
        // QFile::remove() clears the first and removeRecursively() the second; each leaves the
        // other case alone, so both are needed.
        QFile::remove(folder());
        QDir(folder()).removeRecursively();
    }

    void loadedListIsKeptForTheNextRun();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void listNotInForceIsRemoved();
    void listInForceAndBuiltInListStay();
    void damagedKeptListIsSetAsideWithOneMessage();
    void listThatCannotBeKeptIsNotKnown();
    void waitingListTakesOverOnItsDay();
};

void TestPriceListRegistry::loadedListIsKeptForTheNextRun()
{
    auto registry = registryOfThisComputer();
    // Attached after readKept(), so the count covers the load alone.
    QSignalSpy changed(registry.get(), &PriceListRegistry::changed);

    QCOMPARE(registry->load(doubledFile()), QString());

    QCOMPARE(changed.count(), 1);
    const QStringList known{QStringLiteral("Cennik podstawowy/"), doubledName + QStringLiteral("/cennik-2027.json")};
    QCOMPARE(namesOf(*registry), known);
    QVERIFY(registry->lists().front().isBuiltIn());
    QCOMPARE(*registry->lists().back().list, doubledPriceList());
    // The list's folder is its name percent-encoded as UTF-8: "ó" is the bytes C3 B3 and becomes
    // "%C3%B3", while the space stays as it is.
    const QString kept = QStringLiteral("Cennik podw%C3%B3jny/cennik-2027.json");
    QCOMPARE(filesKept(), QStringList{kept});
    // The file, the top folder and the list's own folder are checked one by one, since owner-only
    // rights on one say nothing about the others.
    QCOMPARE(support::fileMode(folder() + u'/' + kept), 0600);
    QCOMPARE(support::fileMode(folder()), 0700);
    QCOMPARE(support::fileMode(QFileInfo(folder() + u'/' + kept).path()), 0700);

    QCOMPARE(namesOf(*registryOfThisComputer()), known);
}

void TestPriceListRegistry::refusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("path");
    // Holds a part of the expected answer, matched with contains(). The row for broken JSON asks
    // only that the file be named.
    QTest::addColumn<QString>("refusal");

    // A well-formed list whose prices differ from the built-in one's, so the name alone is the
    // ground for refusing it.
    pricing::PriceList withBuiltInName = doubledPriceList();
    withBuiltInName.name = pricing::builtInPriceList().name;
    QTest::newRow("not a price list") << scratchFile(QStringLiteral("notatki.json"), "{\"wersja\": 1")
                                      << QString::fromUtf8("„notatki.json”");
    QTest::newRow("the built-in list's name")
        << scratchFile(QStringLiteral("stary.json"), price_lists::priceListJson(withBuiltInName))
        << QString::fromUtf8("Cennik „Cennik podstawowy” z pliku „stary.json” nie został wczytany: ten komputer zna "
                             "już cennik o tej nazwie. Cennik o nowych cenach musi mieć nową nazwę.");
    QTest::newRow("no such file") << QDir::current().filePath(QStringLiteral("brak.json"))
                                  << QString::fromUtf8("Nie można odczytać pliku „brak.json”.");
}

void TestPriceListRegistry::refusedFileChangesNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, refusal);
    auto registry = registryOfThisComputer();
    QSignalSpy changed(registry.get(), &PriceListRegistry::changed);
    QSignalSpy problems(registry.get(), &PriceListRegistry::problem);

    const QString answer = registry->load(path);
    QVERIFY2(answer.contains(refusal), qPrintable(answer));

    QCOMPARE(namesOf(*registry), QStringList{QStringLiteral("Cennik podstawowy/")});
    QCOMPARE(filesKept(), QStringList());
    // A refusal is told only through the answer of load(); neither signal may be sent as well.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(problems.count(), 0);
}

void TestPriceListRegistry::listNotInForceIsRemoved()
{
    auto registry = registryOfThisComputer();
    QCOMPARE(registry->load(doubledFile()), QString());
    // Loaded twice: the second time it is a list already known.
    QVERIFY(!registry->load(doubledFile()).isEmpty());
    QCOMPARE(registry->lists().size(), 2u);
    QVERIFY(registry->mayRemove(doubledName, beforeDoubled));
    // Attached after both loads, so the single signal counted below belongs to the removal.
    QSignalSpy changed(registry.get(), &PriceListRegistry::changed);

    registry->remove(doubledName, beforeDoubled);

    QCOMPARE(changed.count(), 1);
    QCOMPARE(namesOf(*registry), QStringList{QStringLiteral("Cennik podstawowy/")});
    QCOMPARE(filesKept(), QStringList());
    QCOMPARE(namesOf(*registryOfThisComputer()), QStringList{QStringLiteral("Cennik podstawowy/")});
}

void TestPriceListRegistry::listInForceAndBuiltInListStay()
{
    auto registry = registryOfThisComputer();
    QCOMPARE(registry->load(doubledFile()), QString());
    const QString builtInName = QStringLiteral("Cennik podstawowy");

    // The built-in list is in force on the first day and no longer on the second, yet it stays on
    // both: being built in is enough to protect it.
    for (const QDate day : {beforeDoubled, doubledFirstDay}) {
        QVERIFY(!registry->mayRemove(builtInName, day));
        registry->remove(builtInName, day);
    }
    QVERIFY(!registry->mayRemove(doubledName, doubledFirstDay));
    registry->remove(doubledName, doubledFirstDay);
    // A name that no list has is answered with false.
    QVERIFY(!registry->mayRemove(QStringLiteral("Cennik nieznany"), beforeDoubled));

    QCOMPARE(registry->lists().size(), 2u);
    QCOMPARE(filesKept().size(), 1);
}

void TestPriceListRegistry::damagedKeptListIsSetAsideWithOneMessage()
{
    // This registry is gone at the end of the statement, so the one built below can know the list
    // only from the disk.
    QCOMPARE(registryOfThisComputer()->load(doubledFile()), QString());
    const QString kept = folder() + QStringLiteral("/Cennik podw%C3%B3jny/cennik-2027.json");
    // Cut off in the middle of a string, as a half-written file would be.
    QVERIFY(support::writeBytes(kept, "{\"wersja\": 1, \"nazwa\": \"Cennik podw"));

    // Built by hand so that the spy is listening before readKept() sends its message.
    PriceListRegistry registry(std::make_unique<price_lists::LocalPriceListKeeper>(folder()));
    QSignalSpy problems(&registry, &PriceListRegistry::problem);
    registry.readKept();

    QCOMPARE(problems.count(), 1);
    // The damaged file stays in its folder under a longer name ending in today's date, such as
    // "cennik-2027.json.uszkodzony-2027-03-05".
    const QString aside = kept + QStringLiteral(".uszkodzony-") + QDate::currentDate().toString(Qt::ISODate);
    const QString message = problems.front().front().toString();
    QVERIFY2(message.contains(QString::fromUtf8("z pliku „cennik-2027.json” nie daje się już odczytać")),
             qPrintable(message));
    QVERIFY2(message.contains(aside), qPrintable(message));
    QCOMPARE(namesOf(registry), QStringList{QStringLiteral("Cennik podstawowy/")});
    QVERIFY(!QFileInfo::exists(kept));
    QVERIFY(QFileInfo::exists(aside));

    // Told once: the next run finds nothing to read and nothing to say.
    PriceListRegistry nextRun(std::make_unique<price_lists::LocalPriceListKeeper>(folder()));
    QSignalSpy nextProblems(&nextRun, &PriceListRegistry::problem);
    nextRun.readKept();
    QCOMPARE(nextProblems.count(), 0);
    // The damaged file is the user's to look at: loading the list again does not remove it.
    QCOMPARE(nextRun.load(doubledFile()), QString());
    nextRun.remove(doubledName, beforeDoubled);
    QVERIFY(QFileInfo::exists(aside));
}

void TestPriceListRegistry::listThatCannotBeKeptIsNotKnown()
{
    QVERIFY(QDir().mkpath(QFileInfo(folder()).path()));
    // With a plain file at this path no folder can be made under it, whatever rights the user
    // running the test has.
    QVERIFY(support::writeBytes(folder(), "a file where the folder belongs"));
    auto registry = registryOfThisComputer();
    QSignalSpy problems(registry.get(), &PriceListRegistry::problem);

    // An empty answer means only that the file was not refused. The failure to save it arrives
    // through problem(), and the list stays unknown.
    QCOMPARE(registry->load(doubledFile()), QString());

    QCOMPARE(problems.count(), 1);
    QVERIFY2(problems.front().front().toString().startsWith(
                 QString::fromUtf8("Cennik „Cennik podwójny” nie został wczytany: nie można zapisać pliku")),
             qPrintable(problems.front().front().toString()));
    QCOMPARE(registry->lists().size(), 1u);
}

void TestPriceListRegistry::waitingListTakesOverOnItsDay()
{
    auto registry = registryOfThisComputer();
    QCOMPARE(registry->load(doubledFile()), QString());

    QCOMPARE(registry->inForce(beforeDoubled)->name, pricing::builtInPriceList().name);
    QVERIFY(registry->isInForce(pricing::builtInPriceList(), beforeDoubled));
    // The day is an argument, so the same registry answers for both days without reading anything
    // again.
    QCOMPARE(*registry->inForce(doubledFirstDay), doubledPriceList());
    QVERIFY(!registry->isInForce(pricing::builtInPriceList(), doubledFirstDay));
}

QTEST_GUILESS_MAIN(TestPriceListRegistry)
#include "test_price_list_registry.moc"
