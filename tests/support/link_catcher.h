// Stands in for the desktop's mail program, browser and file opener: records every link that
// the program hands over instead of opening it.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace support {

class LinkCatcher : public QObject {
    Q_OBJECT

public:
    LinkCatcher();
    ~LinkCatcher() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url);
};

} // namespace support
