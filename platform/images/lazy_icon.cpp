#include "platform/images/lazy_icon.h"

#include <QFile>
#include <QIconEngine>
#include <QImageReader>

namespace platform {

namespace {

class LazyFileIconEngine : public QIconEngine {
public:
    explicit LazyFileIconEngine(const QString& path)
        : m_path(path)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return loaded().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // The header alone gives the size; the image stays undecoded.
        const QSize imageSize = QImageReader(m_path).size();
        return imageSize.isValid() ? imageSize.scaled(size, Qt::KeepAspectRatio).boundedTo(imageSize) : QSize();
    }

    // The sizes of the file itself, as a plain icon of the file has: a window icon is then
    // handed to the window system at that size only, not scaled to a list of guessed sizes.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().availableSizes(mode, state);
    }

    QIconEngine* clone() const override { return new LazyFileIconEngine(m_path); }
    // Whether the file is there; asking whether it decodes would load the image format's plugin.
    bool isNull() override { return !QFile::exists(m_path); }

private:
    const QIcon& loaded()
    {
        if (m_icon.isNull())
            m_icon = QIcon(m_path);
        return m_icon;
    }

    QString m_path;
    QIcon m_icon;
};

} // namespace

QIcon lazyIcon(const QString& path)
{
    return QIcon(new LazyFileIconEngine(path));
}

} // namespace platform
