// Shows each program's real window, as it starts with no settings file, on
// whatever platform Qt runs on (offscreen in scripts/screenshots.sh) and
// saves a picture of it: screenshot OUT-FOLDER [NAME...]
// gives OUT-FOLDER/<Name>.png for each program (every program of the
// registry by default), and for the name WillTheyTalk (also by default) the
// pair check's dialog of a Tarnwick receiving from a Quessel whose carrier
// sits 100 kHz too high.

#include "frmmain.h"
#include "frmpair.h"
#include "programs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString kPairName = QStringLiteral("WillTheyTalk");

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool savePicture(const QPixmap& picture, const QString& file)
{
    if (picture.isNull() || !picture.save(file, "PNG")) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(file), picture.width(), picture.height());
    return true;
}

// A Tarnwick at 868 MHz receiving with BW 134 kHz and its AFC on, and a
// Quessel sending at 868.1 MHz with ±120 kHz.
bool savePairDialog(const QString& file)
{
    QTemporaryDir folder;
    if (!writeFile(folder.filePath(QStringLiteral("~global.cfg")),
            "Tarnwick - Config\r\n~Configuration:80E8\r\n~Frequency:A640\r\n~Datarate:C623\r\n"
            "~TXControl:9810\r\n~RXControl:90A0\r\n~AFC:C4D7\r\n")
        || !writeFile(folder.filePath(QStringLiteral("tx.cfg")),
            "Quessel - Config\r\n~Configuration:9083\r\n~Frequency:A654\r\n~Datarate:C823\r\n")) {
        std::fprintf(stderr, "screenshot: cannot write the pair's setups\n");
        return false;
    }
    frmMain window(programs().at("Tarnwick")(), folder.path());
    window.load(false);
    frmPair dialog(window.editor(), pairPartners(), {}, &window);
    dialog.show();
    dialog.openFile(folder.filePath(QStringLiteral("tx.cfg")));
    QApplication::processEvents();
    return savePicture(dialog.grab(), file);
}

} // namespace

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
        if (!savePicture(window.grab(), out.filePath(name + QStringLiteral(".png"))))
            return 1;
        ++written;
    }
    if (wanted.isEmpty() || wanted.contains(kPairName)) {
        if (!savePairDialog(out.filePath(kPairName + QStringLiteral(".png"))))
            return 1;
        ++written;
    }
    if (written != (wanted.isEmpty() ? static_cast<int>(programs().size()) + 1 : wanted.size())) {
        std::fprintf(stderr, "screenshot: unknown program among %s\n", qPrintable(wanted.join(' ')));
        return 2;
    }
    return 0;
}
