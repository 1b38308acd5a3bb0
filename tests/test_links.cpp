// Link texts and their hand-off to the desktop: the exact texts, the URLs that reach the
// desktop's handlers, the help page following the current directory, and xdg-open (a
// stand-in) started apart from this program's terminal, its failures told to the user.
#include "platform/desktop/shell.h"
#include "settings/links.h"
#include "support/link_catcher.h"
#include "support/message_capture.h"
#include "support/xdg_email.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

#include <unistd.h>

namespace {

// Decodes UTF-8 into a QString. The expected links need it too: two C strings cannot be joined by
// +, so one side of "mailto:" + address must be a QString.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

using LinkText = std::function<QString()>;
// Lets a test table carry the function that builds a link, so a row's link is made while its test
// runs and not when the table is filled.
Q_DECLARE_METATYPE(LinkText)

enum class Opener { Missing, CannotStart, Failing };
// Only Failing uses the row's exit status; for the other two, failureTold() leaves that number
// unread.
Q_DECLARE_METATYPE(Opener)

class TestLinks : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the tests. failureTold() expects this same name as the caption of the
    // message.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Skarvel")); }

    void linkTexts_data()
    {
        QTest::addColumn<LinkText>("link");
        QTest::addColumn<QString>("expectedText");
        // Kept apart from the text because the link is written with plain letters while the URL is
        // compared percent-encoded: "ó" is the UTF-8 bytes C3 B3, so "Zamówienie" becomes
        // "Zam%C3%B3wienie".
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
        // Covers what the other subjects lack, a blank: it becomes %20, and "ł" becomes %C5%82.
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
        // Checked before first() is used, which must not be called on an empty list; a failed
        // comparison leaves the test here.
        QCOMPARE(desktop.opened.size(), 1);
        QVERIFY(desktop.opened.first().isValid());
        // The default form of toString() would show the Polish letters decoded and hide whether
        // they were encoded.
        QCOMPARE(desktop.opened.first().toString(QUrl::FullyEncoded), expectedUrl);
    }

    void webAddressHasScheme() { QCOMPARE(QUrl(links::webLink()).scheme(), QStringLiteral("https")); }

    void helpLinkFollowsCurrentDirectory()
    {
        // The link itself is relative, so the directory that counts is the one current when it is
        // opened.
        QCOMPARE(links::helpLink(), QStringLiteral("help/index.html"));

        // The current directory belongs to the whole process, and the tables further down build
        // their expected help path from it.
        const QString startDirectory = QDir::currentPath();
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(first.isValid() && second.isValid());
        support::LinkCatcher desktop;

        QVERIFY(QDir::setCurrent(first.path()));
        platform::openLink(links::helpLink());
        QVERIFY(QDir::setCurrent(second.path()));
        platform::openLink(links::helpLink());
        // Restored before the comparisons, so that a failing one cannot leave later tests in a
        // temporary directory that is deleted on return.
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
        // Confirms that the page really was absent, so the URL was handed over without its file
        // having to exist.
        QVERIFY(!QFileInfo::exists(desktop.opened.first().toLocalFile()));
    }

    void handedToXdgOpen_data()
    {
        QTest::addColumn<LinkText>("link");
        QTest::addColumn<QString>("argument");
        // Matches the later run of the row only while the current directory stays the same, which
        // is why the tests above put it back.
        const QString help = QDir::current().absoluteFilePath(QStringLiteral("help/index.html"));
        // clang-format off
        QTest::newRow("order mail")
            << LinkText([] { return links::mailLink(settings::order_contact_address, links::order_subject); })
            << "mailto:" + text(settings::order_contact_address) + "?subject=Zam%C3%B3wienie&body=";
        QTest::newRow("web address") << LinkText(&links::webLink) << text(settings::company_web_address);
        // Expected as a plain absolute path, whereas the desktop handlers above receive a file:
        // URL.
        QTest::newRow("help page, by its path") << LinkText(&links::helpLink) << help;
        // clang-format on
    }

    // One argument, the link; nothing on standard input and a session of its own, so that a
    // terminal browser or mail program it may fall back to cannot take over this program's
    // terminal. An opened link is no news to the user.
    void handedToXdgOpen()
    {
        QFETCH(LinkText, link);
        QFETCH(QString, argument);
        support::MessageCapture messages;
        support::XdgToolStandIn xdgOpen(QStringLiteral("xdg-open-stand-in"), QStringLiteral("xdg-open"));
        xdgOpen.forget();

        platform::openLink(link());
        const support::ToolStart start = xdgOpen.started();
        QCOMPARE(start.arguments, QStringList{argument});
        QCOMPARE(start.standardInput, QStringLiteral("/dev/null"));
        // A process whose session id equals its own process id leads that session, and a new
        // session starts without a controlling terminal.
        QCOMPARE(start.sessionId, start.processId);
        QVERIFY(start.sessionId != ::getsid(0));
        // Keeps the event loop running for 200 ms, so that a late message would be captured before
        // the list is expected to be empty.
        QTest::qWait(200);
        QCOMPARE(messages.texts(), QStringList());
    }

    void failureTold_data()
    {
        QTest::addColumn<LinkText>("link");
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QString>("message");
        const QString mailMessage = text("Nie można uruchomić programu pocztowego.\n\n"
                                         "Napisz wiadomość na adres zamowienia@example.com, temat: Zamówienie.");
        const QString webMessage =
            text("Nie można otworzyć przeglądarki internetowej.\n\nOtwórz ręcznie adres:\nhttps://www.example.com");
        // The message names the absolute path in place of %1, not the relative link.
        const QString helpMessage =
            text("Nie można otworzyć pliku:\n%1\n\nOtwórz go ręcznie w przeglądarce internetowej.")
                .arg(QDir::current().absoluteFilePath(QStringLiteral("help/index.html")));
        const LinkText mail([] { return links::mailLink(settings::order_contact_address, links::order_subject); });
        // clang-format off
        QTest::newRow("mail, no xdg-open") << mail << Opener::Missing << 0 << mailMessage;
        QTest::newRow("mail, xdg-open cannot start") << mail << Opener::CannotStart << 0 << mailMessage;
        QTest::newRow("mail, no mail program") << mail << Opener::Failing << 3 << mailMessage;
        QTest::newRow("web, no browser") << LinkText(&links::webLink) << Opener::Failing << 3 << webMessage;
        // Status 4 must give the same text as status 3 above: the message follows the kind of
        // link, not the exit status.
        QTest::newRow("web, the browser fails") << LinkText(&links::webLink) << Opener::Failing << 4 << webMessage;
        QTest::newRow("help, no such page") << LinkText(&links::helpLink) << Opener::Failing << 2 << helpMessage;
        // clang-format on
    }

    // The user learns that the link did not open, and what to open by hand.
    void failureTold()
    {
        QFETCH(LinkText, link);
        QFETCH(Opener, opener);
        QFETCH(int, exitStatus);
        QFETCH(QString, message);
        support::MessageCapture messages;
        support::XdgToolStandIn xdgOpen(QStringLiteral("xdg-open-stand-in"), QStringLiteral("xdg-open"));
        switch (opener) {
        case Opener::Missing:
            xdgOpen.missing();
            break;
        case Opener::CannotStart:
            xdgOpen.cannotStart();
            break;
        case Opener::Failing:
            xdgOpen.exitWith(exitStatus);
            break;
        }

        platform::openLink(link());
        // Retries while events are processed, since the message need not be there when openLink()
        // returns. Comparing the whole list also rules out a second message.
        QTRY_COMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.messages().first().caption, QStringLiteral("Skarvel"));
    }
};

// Supplies main(), which runs the private slots in the order of their declaration; a slot ending
// in _data only fills the table for the test of the same name.
QTEST_MAIN(TestLinks)
#include "test_links.moc"
