// Shows each program's real window, as it starts with no settings file, on
// whatever platform Qt runs on (offscreen in scripts/screenshots.sh) and
// saves a picture of it: screenshot OUT-FOLDER [NAME...]
// gives OUT-FOLDER/<Name>.png for each program (every program of the
// registry by default).

#include "frmmain.h"
#include "programs.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: screenshot OUT-FOLDER [NAME...]\n");
        return 2;
    }
    const QDir out(arguments.first());
    const QStringList wanted = arguments.mid(1);

    int written = 0;
    for (const auto& [title, profileOf] : programs()) {
        const ChipProfile& profile = profileOf();
        const QString name = QString::fromStdString(title);
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        // An empty folder: the window shows the power-on defaults, never a
        // developer's own settings.
        QTemporaryDir settings;
        frmMain window(profile, settings.path());
        window.load(false);
        QApplication::processEvents();
        const QPixmap picture = window.grab();
        const QString file = out.filePath(name + QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(file, "PNG")) {
            std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s (%dx%d)\n", qPrintable(file), picture.width(), picture.height());
        ++written;
    }
    if (written != (wanted.isEmpty() ? static_cast<int>(programs().size()) : wanted.size())) {
        std::fprintf(stderr, "screenshot: unknown program among %s\n", qPrintable(wanted.join(' ')));
        return 2;
    }
    return 0;
}
