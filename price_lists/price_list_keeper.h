// Where the loaded price lists are kept between runs. Each call is answered through its callback:
// a keeper of this computer's files answers before the call returns, one that keeps them on a
// server answers later, on the GUI thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace price_lists {

struct KeptFile {
    QString place;    // what the keeper knows the file by, for setAside
    QString fileName; // the name of the file the list was loaded from
    QByteArray bytes;
};

class PriceListKeeper {
public:
    // An empty problem: done. Otherwise a Polish sentence saying what went wrong.
    using Answer = std::function<void(const QString& problem)>;

    virtual ~PriceListKeeper() = default;

    virtual void keptFiles(std::function<void(std::vector<KeptFile>)> answer) = 0;
    virtual void keep(const QString& listName, const QString& fileName, const QByteArray& bytes, Answer answer) = 0;
    virtual void drop(const QString& listName, Answer answer) = 0;
    // Moves a kept file that no longer reads out of the way of the next reading; the answer says
    // where it now lies, in a Polish sentence for the user.
    virtual void setAside(const QString& place, std::function<void(const QString& whereItLies)> answer) = 0;
};

} // namespace price_lists
