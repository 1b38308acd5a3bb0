// Link texts and their hand-off to the desktop: the exact texts, the URLs that reach the
// desktop's handlers, and the help page following the current directory.
#include "platform/shell.h"
#include "settings/links.h"
#include "support/link_catcher.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

using LinkText = std::function<QString()>;
Q_DECLARE_METATYPE(LinkText)

class TestLinks : public QObject {
    Q_OBJECT

private slots:
    void linkTexts_data()
    {
        QTest::addColumn<LinkText>("link");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedUrl");

        const QString order = text(settings::order_contact_address);
        const QString author = text(settings::author_contact_address);
        const QString company = text(settings::company_contact_address);

        // clang-format off
        QTest::newRow("order mail of the configuration windows")
            << LinkText([] { return links::mailLink(settings::order_contact_address, links::order_subject); })
            << "mailto:" + order + "?subject=Zamówienie&body="
            << "mailto:" + order + "?subject=Zam%C3%B3wienie&body=";
        QTest::newRow("company mail of the start window")
            << LinkText([] { return links::mailLink(settings::company_contact_address, links::product_subject); })
            << "mailto:" + company + "?subject=Skarvel&body="
            << "mailto:" + company + "?subject=Skarvel&body=";
        QTest::newRow("author mail")
            << LinkText([] { return links::mailLink(settings::author_contact_address, links::product_subject); })
            << "mailto:" + author + "?subject=Skarvel&body="
            << "mailto:" + author + "?subject=Skarvel&body=";
        QTest::newRow("subject with blanks and Polish letters")
            << LinkText([] { return links::mailLink("a@example.com", "Dwa słowa"); })
            << text("mailto:a@example.com?subject=Dwa słowa&body=")
            << text("mailto:a@example.com?subject=Dwa%20s%C5%82owa&body=");
        // clang-format on
    }

    void linkTexts()
    {
        QFETCH(LinkText, link);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedUrl);

        QCOMPARE(link(), expectedText);

        support::LinkCatcher desktop;
        platform::openLink(link());
        QCOMPARE(desktop.opened.size(), 1);
        QVERIFY(desktop.opened.first().isValid());
        QCOMPARE(desktop.opened.first().toString(QUrl::FullyEncoded), expectedUrl);
    }

    void webAddressHasScheme() { QCOMPARE(QUrl(links::webLink()).scheme(), QStringLiteral("https")); }

    void helpLinkFollowsCurrentDirectory()
    {
        QCOMPARE(links::helpLink(), QStringLiteral("help/index.html"));

        const QString startDirectory = QDir::currentPath();
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(first.isValid() && second.isValid());
        support::LinkCatcher desktop;

        QVERIFY(QDir::setCurrent(first.path()));
        platform::openLink(links::helpLink());
        QVERIFY(QDir::setCurrent(second.path()));
        platform::openLink(links::helpLink());
        QVERIFY(QDir::setCurrent(startDirectory));

        QCOMPARE(desktop.opened.size(), 2);
        QCOMPARE(desktop.opened[0], QUrl::fromLocalFile(QDir(first.path()).absoluteFilePath("help/index.html")));
        QCOMPARE(desktop.opened[1], QUrl::fromLocalFile(QDir(second.path()).absoluteFilePath("help/index.html")));
        QCOMPARE(desktop.opened[0].scheme(), QStringLiteral("file"));
    }

    void missingHelpPageIsStillHandedOver()
    {
        QTemporaryDir empty;
        const QString startDirectory = QDir::currentPath();
        support::LinkCatcher desktop;

        QVERIFY(QDir::setCurrent(empty.path()));
        platform::openLink(links::helpLink());
        QVERIFY(QDir::setCurrent(startDirectory));

        QCOMPARE(desktop.opened.size(), 1);
        QVERIFY(!QFileInfo::exists(desktop.opened.first().toLocalFile()));
    }
};

QTEST_MAIN(TestLinks)
#include "test_links.moc"
