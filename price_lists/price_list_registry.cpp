/*
 * Holds the known price lists, tells which of them applies on a day, and passes loading and
 * removal through the keeper. After construction m_lists changes only in the keeper's callbacks: a
 * change is announced by changed(), a failure by problem(). The built-in list is put first by the
 * constructor and by each reading, and remove refuses it, so index 0 can be relied on. Lists are
 * told apart by name when looked up, but by address when asked whether they are in force.
 */
#include "price_lists/price_list_registry.h"

#include "price_lists/price_list_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace price_lists {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Each call points to the same static object, so two readings compare equal by address. The empty
// file name is what isBuiltIn() goes by.
KnownPriceList builtIn()
{
    // The built-in list lives as long as the program: shared with no owner.
    return {std::shared_ptr<const pricing::PriceList>(std::shared_ptr<void>(), &pricing::builtInPriceList()), {}};
}

QString nameOf(const pricing::PriceList& list)
{
    return QString::fromStdString(list.name);
}

pricing::Date dateOf(QDate date)
{
    return {date.year(), date.month(), date.day()};
}

} // namespace

// Does not ask the keeper for anything: until readKept is answered, only the built-in list is
// known.
PriceListRegistry::PriceListRegistry(std::unique_ptr<PriceListKeeper> keeper, QObject* parent)
    : QObject(parent)
    , m_keeper(std::move(keeper))
    , m_lists{builtIn()}
{
}

PriceListRegistry::~PriceListRegistry() = default;

void PriceListRegistry::readKept()
{
    // A keeper of local files answers inside this call, so connect to changed() and problem()
    // beforehand. The callback uses this, so a later answer must not arrive once the registry is
    // gone.
    m_keeper->keptFiles([this](std::vector<KeptFile> files) { takeKept(std::move(files)); });
}

// Builds the new lists beside m_lists, because sameOrNew still looks up the old ones there. Of
// several files with the same list name the first counts and the others are passed over, with no
// message; the built-in list's name counts as taken too.
void PriceListRegistry::takeKept(std::vector<KeptFile> files)
{
    std::vector<KnownPriceList> lists{builtIn()};
    for (const KeptFile& file : files) {
        PriceListReading reading = readPriceList(file.bytes, file.fileName);
        // Worked out before the list is moved from further down, as its name is needed here.
        const bool nameTaken = reading.priceList && std::any_of(lists.begin(), lists.end(), [&](const auto& known) {
                                   return known.list->name == reading.priceList->name;
                               });
        if (!reading.priceList)
            setAside(file, reading.refusal);
        else if (!nameTaken)
            lists.push_back(sameOrNew(std::move(*reading.priceList), file.fileName));
    }
    // Read again as they were (a server asked anew), the windows have nothing to price again.
    const bool same = std::equal(lists.begin(), lists.end(), m_lists.begin(), m_lists.end(),
                                 [](const KnownPriceList& one, const KnownPriceList& other) {
                                     // Comparing addresses is enough, since sameOrNew hands back
                                     // the old pointer for an unchanged list. A different number
                                     // or order of lists also counts as a change.
                                     return one.list == other.list && one.fileName == other.fileName;
                                 });
    m_lists = std::move(lists);
    if (!same)
        emit changed();
}

// The list known already where it is the same, so that those who hold it see no change.
KnownPriceList PriceListRegistry::sameOrNew(pricing::PriceList list, const QString& fileName) const
{
    // When the contents or the file name differ, a new object is made and the old one is left
    // untouched for those who still hold it.
    const KnownPriceList* before = known(nameOf(list));
    if (before && *before->list == list && before->fileName == fileName)
        return *before;
    return {std::make_shared<const pricing::PriceList>(std::move(list)), fileName};
}

void PriceListRegistry::setAside(const KeptFile& file, const QString& refusal)
{
    // Captures the file and the refusal by value, because the vector they come from may be gone
    // when a later answer arrives.
    m_keeper->setAside(file.place, [this, file, refusal](const QString& where) {
        emit problem(text("Zapisany cennik z pliku „%1” nie daje się już odczytać, więc program liczy ceny bez niego. "
                          "%2\n\n%3")
                         .arg(file.fileName, where, refusal));
    });
}

// Returns a pointer into m_lists, or null for an unknown name. Any change to m_lists may
// invalidate it, so use it at once and do not store it.
const KnownPriceList* PriceListRegistry::known(const QString& name) const
{
    const auto found = std::find_if(m_lists.begin(), m_lists.end(),
                                    [&](const KnownPriceList& known) { return nameOf(*known.list) == name; });
    return found == m_lists.end() ? nullptr : &*found;
}

// Keeps the order of m_lists, so a position in the result is also a position there; inForce and
// standing depend on this.
std::vector<pricing::Validity> PriceListRegistry::validities() const
{
    std::vector<pricing::Validity> validities;
    for (const KnownPriceList& known : m_lists)
        validities.push_back(pricing::validityOf(*known.list));
    return validities;
}

std::shared_ptr<const pricing::PriceList> PriceListRegistry::inForce(QDate today) const
{
    // The built-in list holds from 2000 with no end: it is in force whenever no other list is.
    return m_lists[pricing::positionInForce(validities(), dateOf(today)).value_or(0)].list;
}

// The position must be below lists().size(); it is not checked. Asking isInForce first makes the
// built-in list count as in force when inForce falls back to it.
pricing::Standing PriceListRegistry::standing(std::size_t position, QDate today) const
{
    if (isInForce(*m_lists[position].list, today))
        return pricing::Standing::InForce;
    return pricing::standingOn(validities(), position, dateOf(today));
}

// Compares addresses, so pass a list held by the registry: an equal copy is not in force.
bool PriceListRegistry::isInForce(const pricing::PriceList& list, QDate today) const
{
    return inForce(today).get() == &list;
}

QString PriceListRegistry::load(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return text("Nie można odczytać pliku „%1”.").arg(fileName);
    // One byte past the limit is enough for the reader to refuse a larger file.
    const QByteArray bytes = file.read(largestFileBytes + 1);
    PriceListReading reading = readPriceList(bytes, fileName);
    if (!reading.priceList)
        return reading.refusal;
    const QString name = nameOf(*reading.priceList);
    // Checked before the keeper is called, so a refused file leaves what is kept as it was.
    if (known(name)) {
        return text("Cennik „%1” z pliku „%2” nie został wczytany: ten komputer zna już cennik o tej nazwie. "
                    "Cennik o nowych cenach musi mieć nową nazwę.")
            .arg(name, fileName);
    }
    // Shared rather than moved into the callback, since a std::function needs captures that can be
    // copied.
    auto list = std::make_shared<const pricing::PriceList>(std::move(*reading.priceList));
    // Hands over the bytes as they were read, so the next readKept goes through the same reader
    // with the same content. The list joins m_lists only after the keeper reports success.
    m_keeper->keep(name, fileName, bytes, [this, list, fileName](const QString& problem) {
        if (!problem.isEmpty()) {
            emit this->problem(text("Cennik „%1” nie został wczytany: %2.").arg(nameOf(*list), problem));
            return;
        }
        m_lists.push_back({list, fileName});
        emit changed();
    });
    // Says only that the keeper has the file. If keeping it fails, the user hears of it through
    // problem().
    return {};
}

bool PriceListRegistry::mayRemove(const QString& name, QDate today) const
{
    const KnownPriceList* list = known(name);
    return list && !list->isBuiltIn() && !isInForce(*list->list, today);
}

void PriceListRegistry::remove(const QString& name, QDate today)
{
    if (!mayRemove(name, today))
        return;
    m_keeper->drop(name, [this, name](const QString& problem) {
        if (!problem.isEmpty()) {
            emit this->problem(text("Cennik „%1” nie został usunięty: %2.").arg(name, problem));
            return;
        }
        // Searches by name afresh, since m_lists may have changed between the request and a later
        // answer.
        std::erase_if(m_lists, [&](const KnownPriceList& known) { return nameOf(*known.list) == name; });
        emit changed();
    });
}

} // namespace price_lists
