#include "listingmenu.h"

#include <QMenu>
#include <QPlainTextEdit>

void addExportMenu(QPlainTextEdit* listing, const std::function<void(FirmwareExport::Format)>& copy)
{
    listing->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(listing, &QWidget::customContextMenuRequested, listing, [listing, copy](const QPoint& at) {
        QMenu* menu = listing->createStandardContextMenu(at);
        menu->setObjectName(QStringLiteral("mnuListing"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        const struct {
            const char* name;
            QString text;
            FirmwareExport::Format format;
        } entries[] = {
            {"actCopySetupC", QStringLiteral("Copy Setup as C Array"), FirmwareExport::Format::C},
            {"actCopySetupDefines", QStringLiteral("Copy Setup as #define Lines"), FirmwareExport::Format::Defines},
            {"actCopySetupBasic", QStringLiteral("Copy Setup as BASIC Data Lines"), FirmwareExport::Format::Bascom},
        };
        for (const auto& entry : entries) {
            QAction* action = menu->addAction(entry.text);
            action->setObjectName(QString::fromLatin1(entry.name));
            const FirmwareExport::Format format = entry.format;
            QObject::connect(action, &QAction::triggered, listing, [copy, format] { copy(format); });
        }
        menu->popup(listing->viewport()->mapToGlobal(at));
    });
}
