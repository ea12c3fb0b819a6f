// "Will they talk?" in the window: opened from the window, the other node's
// setup picked from a file, the rows of the pair check in its table, the
// picture of the link against positions worked out by hand from the data
// sheets' formulas, in a light and a dark palette, and copied as PNG.
//   centre frequency  f = 10 x 2 x (43 + F / 4000) MHz in the 868 MHz band
//   deviation         (m + 1) x 15 kHz on the RFM12B, (m + 1) x 30 kHz on the RFM02
//   bandwidth         i = 5: 134 kHz
//   frequency error   2 x 10 ppm x 868 MHz = 17.36 kHz
//   AFC range         rl = 1: +15/-16 fres; fres 5 kHz at 868 MHz

#include "frmmain.h"
#include "frmpair.h"
#include "pairpicture.h"
#include "palettes.h"
#include "programs.h"
#include "setups.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <memory>
#include <sstream>

namespace {

// The window's node: a Tarnwick in the 868 MHz band at 868.000 MHz (F =
// 1600), receiving with BW 134 kHz (i = 5) and its AFC on, +75/-80 kHz
// (a = 3, rl = 1, oe, en).
const char* const kTarnwick = "Tarnwick - Config\r\n~Configuration:80E8\r\n~Frequency:A640\r\n~Datarate:C623\r\n"
                              "~TXControl:9810\r\n~RXControl:90A0\r\n~AFC:C4D7\r\n";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

const PairPicture::Part* partOf(const PairPicture::Model& model, PairPicture::Part::Kind kind, int nth = 0)
{
    for (const PairPicture::Part& part : model.parts)
        if (part.kind == kind && nth-- == 0)
            return &part;
    return nullptr;
}

QPalette lightPalette()
{
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Highlight, QColor(48, 140, 198));
    return light;
}

} // namespace

class TestPair : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QTemporaryDir files_;
    std::unique_ptr<frmMain> window_;

    // A file of the other node's setup.
    QString otherFile(const QString& name, const QByteArray& text)
    {
        const QString path = files_.filePath(name);
        return writeFile(path, text) ? path : QString();
    }

    frmPair* openDialog()
    {
        auto* button = qobject_cast<QAbstractButton*>(window_->findChild<QWidget*>(QStringLiteral("cmdPairCheck")));
        if (button == nullptr)
            return nullptr;
        button->click();
        return window_->findChild<frmPair*>();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(writeFile(folder_.filePath(QStringLiteral("~global.cfg")), kTarnwick));
        window_ = std::make_unique<frmMain>(programs().at("Tarnwick")(), folder_.path());
        addPairCheck(*window_, pairPartners());
        window_->load(false);
    }

    void cleanup()
    {
        for (frmPair* dialog : window_->findChildren<frmPair*>())
            delete dialog;
    }

    // The other node's file: a settings file names its program, which the
    // program box follows; source is read as the chosen program's words.
    void showsTheRowsOfTheOtherNode_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("settings file of another program, picked") << "Orvanne"
            << QByteArray("Quessel - Config\r\n~Configuration:9080\r\n~Frequency:A645\r\n~Datarate:C823\r\n")
            << false;
        QTest::newRow("firmware source, dropped") << "Quessel"
            << QByteArray("void radioInit(void) {\n  spi(0x9080);\n  spi(0xA645);\n  spi(0xC823);\n}\n") << true;
    }
    void showsTheRowsOfTheOtherNode()
    {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, text);
        QFETCH(bool, dropped);
        QPointer<frmPair> dialog = openDialog();
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        auto* program = dialog->findChild<QComboBox*>(QStringLiteral("cboProgram"));
        program->setCurrentIndex(program->findData(chosen));
        QCOMPARE(program->currentData().toString(), chosen);
        const QString path = otherFile(QStringLiteral("other.txt"), text);
        if (dropped) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(dialog, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(dialog, &drop);
        } else {
            dialog->openFile(path);
        }
        QCOMPARE(program->currentData().toString(), QStringLiteral("Quessel"));

        // Quessel only sends, so one direction: to the window's node.
        auto* links = dialog->findChild<QTabWidget*>(QStringLiteral("tabLinks"));
        QCOMPARE(links->count(), 1);
        QCOMPARE(links->tabText(0), QStringLiteral("Quessel (RFM02) \u2192 Tarnwick (RFM12B)"));
        std::ostringstream err;
        Terminal::Notes notes(err);
        const auto other = Terminal::loadSetup(programs().at("Quessel")(), {"other", text.toStdString()}, notes);
        QVERIFY(other != nullptr);
        const std::vector<PairCheck::Row> rows = pairPartners().checkLink(other->editor(), window_->editor(), {});
        auto* table = links->widget(0)->findChild<QTableWidget*>(QStringLiteral("tblChecks"));
        QCOMPARE(table->rowCount(), static_cast<int>(rows.size()));
        for (int r = 0; r < table->rowCount(); ++r) {
            const PairCheck::Row& row = rows[static_cast<std::size_t>(r)];
            QCOMPARE(table->item(r, 0)->text(), QString::fromLatin1(PairCheck::levelName(row.level)));
            QCOMPARE(table->item(r, 1)->text(), QString::fromStdString(row.check));
            QCOMPARE(table->item(r, 5)->text(), QString::fromStdString(row.formula));
        }

        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog.isNull() || !dialog->isVisible());
    }

    // Its Settings reads the file that the chosen program keeps, as that
    // program's even where programs beside each other share it and its
    // title names another; another program chosen then reads its own.
    void readsTheSettingsThatTheChosenProgramKeeps()
    {
        const QString path = otherFile(QStringLiteral("kept.cfg"),
            "Tarnwick - Config\r\n~Configuration:9080\r\n~Frequency:A645\r\n~Datarate:C823\r\n");
        std::vector<std::string> asked;
        frmPair dialog(window_->editor(), pairPartners(), [&asked, &path](const std::string& program) {
            asked.push_back(program);
            return path.toStdString();
        });
        auto* program = dialog.findChild<QComboBox*>(QStringLiteral("cboProgram"));
        auto* links = dialog.findChild<QTabWidget*>(QStringLiteral("tabLinks"));
        program->setCurrentIndex(program->findData(QStringLiteral("Quessel")));
        dialog.findChild<QAbstractButton*>(QStringLiteral("cmdTheirSettings"))->click();
        QCOMPARE(asked, std::vector<std::string>{"Quessel"});
        QCOMPARE(program->currentData().toString(), QStringLiteral("Quessel"));
        QCOMPARE(links->count(), 1);
        QCOMPARE(links->tabText(0), QStringLiteral("Quessel (RFM02) \u2192 Tarnwick (RFM12B)"));
        program->setCurrentIndex(program->findData(QStringLiteral("Pellinor")));
        QCOMPARE(asked, (std::vector<std::string>{"Quessel", "Pellinor"}));
        // A transceiver's setup: both directions.
        QCOMPARE(links->count(), 2);
    }

    // The key opens the dialog after the field being edited is committed:
    // the window's centre typed and not yet left is the receiver's centre.
    void theKeyCommitsTheFieldFirst()
    {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath(QStringLiteral("~global.cfg")), kTarnwick));
        frmMain window(programs().at("Tarnwick")(), folder.path());
        addPairCheck(window, pairPartners());
        window.load(false);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* centre = qobject_cast<QLineEdit*>(window.control(QStringLiteral("txtCenterFrequency")));
        auto* pages = qobject_cast<QTabWidget*>(window.control(QStringLiteral("SSTab1")));
        QVERIFY(centre != nullptr && pages != nullptr);
        for (int page = 0; page < pages->count(); ++page)
            if (pages->widget(page)->isAncestorOf(centre))
                pages->setCurrentIndex(page);
        centre->setFocus(Qt::TabFocusReason);
        QVERIFY(centre->hasFocus());
        centre->selectAll();
        QTest::keyClicks(centre, QStringLiteral("868.05"));
        QTest::keyClick(window.windowHandle(), Qt::Key_T, Qt::ControlModifier);
        auto* dialog = window.findChild<frmPair*>();
        QVERIFY(dialog != nullptr);
        dialog->openFile(
            otherFile(QStringLiteral("tx.cfg"), "Quessel - Config\r\n~Configuration:9080\r\n~Frequency:A645\r\n"));
        auto* picture = dialog->findChild<PairPictureView*>(QStringLiteral("picLink"));
        QVERIFY(picture != nullptr);
        // 868.025 MHz against 868.05 MHz.
        const PairPicture::Part* carrier = partOf(picture->model(), PairPicture::Part::Kind::Carrier);
        QVERIFY2(near(carrier->from, -25), qPrintable(QString::number(carrier->from)));
    }

    // Tab reaches every control of the dialog, the table and the picture's
    // buttons among them.
    void tabReachesEveryControl()
    {
        frmPair* dialog = openDialog();
        QVERIFY(dialog != nullptr);
        dialog->openFile(otherFile(QStringLiteral("tx.cfg"), "Quessel - Config\r\n~Frequency:A645\r\n"));
        QStringList unvisited = {QStringLiteral("cboProgram"), QStringLiteral("cmdOpenFile"),
            QStringLiteral("cmdTheirSettings"), QStringLiteral("tblChecks"), QStringLiteral("cmdCopyPicture"),
            QStringLiteral("cmdSavePicture")};
        QWidget* start = dialog->findChild<QWidget*>(QStringLiteral("cboProgram"));
        QWidget* w = start;
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                unvisited.removeAll(w->objectName());
            w = w->nextInFocusChain();
        } while (w != start);
        QVERIFY2(unvisited.isEmpty(), qPrintable(unvisited.join(' ')));
    }

    // The worked pairs: Quessel at 868.025 MHz with ±30 kHz (m = 0), all
    // inside; at 868.1 MHz with ±120 kHz (m = 3), the upper tone outside the
    // filter and the carrier outside the AFC's reach.
    void pictureOfAWorkedPair_data()
    {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<double>("carrier");
        QTest::addColumn<double>("deviation");
        QTest::addColumn<bool>("upperOutside");
        QTest::addColumn<bool>("carrierOutside");
        QTest::newRow("inside") << QByteArray("~Configuration:9080\r\n~Frequency:A645\r\n") << 25.0 << 30.0 << false
                                << false;
        QTest::newRow("upper tone and carrier outside")
            << QByteArray("~Configuration:9083\r\n~Frequency:A654\r\n") << 100.0 << 120.0 << true << true;
    }
    void pictureOfAWorkedPair()
    {
        QFETCH(QByteArray, words);
        QFETCH(double, carrier);
        QFETCH(double, deviation);
        QFETCH(bool, upperOutside);
        QFETCH(bool, carrierOutside);
        frmPair* dialog = openDialog();
        QVERIFY(dialog != nullptr);
        dialog->openFile(otherFile(QStringLiteral("tx.cfg"), "Quessel - Config\r\n~Datarate:C823\r\n" + words));
        auto* picture = dialog->findChild<PairPictureView*>(QStringLiteral("picLink"));
        QVERIFY(picture != nullptr);
        const PairPicture::Model& model = picture->model();
        using K = PairPicture::Part::Kind;
        const double crystals = 2 * 10 * 868.0 / 1000;
        const PairPicture::Part* filter = partOf(model, K::Filter);
        QVERIFY(filter != nullptr);
        QVERIFY(near(filter->from, -134) && near(filter->to, 134));
        const PairPicture::Part* afc = partOf(model, K::AfcReach);
        QVERIFY(near(afc->from, -80) && near(afc->to, 75));
        const PairPicture::Part* centre = partOf(model, K::Centre);
        QVERIFY(near(centre->from, 0));
        const PairPicture::Part* mark = partOf(model, K::Carrier);
        QVERIFY2(near(mark->from, carrier), qPrintable(QString::number(mark->from)));
        QCOMPARE(mark->outside, carrierOutside);
        QCOMPARE(mark->label.contains(QStringLiteral("outside")), carrierOutside);
        for (int side = 0; side < 2; ++side) {
            const double tone = carrier + (side == 0 ? -deviation : deviation);
            const PairPicture::Part* toneMark = partOf(model, K::Tone, side);
            const PairPicture::Part* band = partOf(model, K::CrystalBand, side);
            QVERIFY2(near(toneMark->from, tone), qPrintable(QString::number(toneMark->from)));
            QVERIFY(near(band->from, tone - crystals) && near(band->to, tone + crystals));
            QCOMPARE(toneMark->outside, side == 1 && upperOutside);
            QCOMPARE(band->outside, side == 1 && upperOutside);
        }
        // Every part lies on the axis, and the axis maps the filter's edges
        // evenly about the centre.
        for (const PairPicture::Part& part : model.parts)
            QVERIFY(model.low <= part.from && part.to <= model.high);
        const double width = 600;
        QVERIFY(near(model.x(0, 0, width) - model.x(-134, 0, width), model.x(134, 0, width) - model.x(0, 0, width)));
    }

    // The picture takes its colours from the palette: its background is the
    // palette's, its text and its warning stand out on it, and the parts
    // outside are drawn in the warning colour.
    void followsThePalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << lightPalette();
        QTest::newRow("dark") << darkPalette();
    }
    void followsThePalette()
    {
        QFETCH(QPalette, palette);
        PairCheck::Spectrum outside;
        outside.placed = true;
        outside.carrierMegahertz = 868.1;
        outside.centreMegahertz = 868;
        outside.carrier = 100;
        outside.deviation = 120;
        outside.crystals = 17.36;
        outside.bandwidth = 134;
        outside.afcOn = true;
        outside.afcUp = 75;
        outside.afcDown = 80;
        PairPictureView view(PairPicture::modelOf(outside));
        view.setPalette(palette);
        view.resize(view.sizeHint());
        const PairPicture::Colours colours = PairPicture::coloursOf(palette);
        QCOMPARE(colours.background, palette.color(QPalette::Base));
        QVERIFY(contrast(colours.ink, colours.background) >= 4.5);
        QVERIFY(contrast(colours.warning, colours.background) >= 4.5);
        const QImage image = view.image();
        QCOMPARE(image.pixelColor(1, 1), colours.background);
        int warned = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                warned += image.pixelColor(x, y) == colours.warning ? 1 : 0;
        QVERIFY(warned > 0);
    }

    void copiesThePictureAsPng()
    {
        frmPair* dialog = openDialog();
        QVERIFY(dialog != nullptr);
        dialog->openFile(otherFile(QStringLiteral("tx.cfg"),
            "Quessel - Config\r\n~Datarate:C823\r\n~Configuration:9080\r\n~Frequency:A645\r\n"));
        auto* picture = dialog->findChild<PairPictureView*>(QStringLiteral("picLink"));
        auto* copy = dialog->findChild<QAbstractButton*>(QStringLiteral("cmdCopyPicture"));
        QVERIFY(picture != nullptr && copy != nullptr);
        QApplication::clipboard()->clear();
        copy->click();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr && data->hasFormat(QStringLiteral("image/png")));
        const QImage pasted = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
        QVERIFY(!pasted.isNull());
        QCOMPARE(pasted.size(), picture->image().size());
        QCOMPARE(pasted.pixelColor(1, 1), PairPicture::coloursOf(picture->palette()).background);
    }
};

QTEST_MAIN(TestPair)
#include "test_pair.moc"
