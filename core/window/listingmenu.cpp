#include "listingmenu.h"

#include "shortcuts.h"
#include "widgetregistry.h"

#include <QKeySequence>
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
        // The C array has a key of its own; the menu names it as a key hint.
        QString cKey;
        for (const ShortcutKeys& entry : shortcutTable())
            if (entry.action == Shortcut::CopySetupC)
                cKey = QKeySequence(qs(entry.keys.front()), QKeySequence::PortableText).toString(QKeySequence::NativeText);
        const struct {
            const char* name;
            QString text;
            FirmwareExport::Format format;
        } entries[] = {
            {"actCopySetupC", QStringLiteral("Copy Setup as C Array\t") + cKey, FirmwareExport::Format::C},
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
