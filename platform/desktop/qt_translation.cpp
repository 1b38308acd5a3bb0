#include "platform/desktop/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

namespace {

const QString translatorName = QStringLiteral("polishQtTexts");

} // namespace

void installPolishQtTexts()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application->findChild<QTranslator*>(translatorName, Qt::FindDirectChildrenOnly))
        return;
    auto* translator = new QTranslator(application);
    translator->setObjectName(translatorName);
    // Chosen by its file name, not by the locale: the program speaks Polish under any locale.
    if (!translator->load(QStringLiteral("qtbase_pl.qm"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator))
        delete translator;
}

} // namespace platform
