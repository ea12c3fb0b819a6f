// bench [PROGRAM...] [--quick | --repeats N]
// Times what a user does in each program's real window against the floor: the
// same widgets with no logic behind them, built from a census of the window,
// placed by plain layouts of the same shape, and given the same input event
// and the same visible changes. Prints the medians and their ratio, side by
// side from one run. Not a test: nothing here passes or fails.

#include "editor.h"
#include "floor.h"
#include "frmmain.h"
#include "frmsplash.h"
#include "programs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

int g_repeats = 15;

// Lets every posted event run, the paint of the changed widgets included.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The median of each side, its spread over the rounds (lowest-highest), and
// the ratio of the medians.
void printRow(const char* what, const std::vector<double>& project, const std::vector<double>& floor)
{
    const auto spread = [](const std::vector<double>& values) {
        if (values.empty())
            return std::string("-");
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        char text[64];
        std::snprintf(text, sizeof text, "%.0f-%.0f", *low, *high);
        return std::string(text);
    };
    const double p = median(project);
    const double f = median(floor);
    std::printf("  %-44s %10.1f %15s %10.1f %15s %7.2f\n", what, p, spread(project).c_str(), f, spread(floor).c_str(),
        f > 0 ? p / f : 0.0);
    std::fflush(stdout);
}

// Runs the steps of round `round`, each round starting with the next one, so
// that no side always has the warm caches (or the cold ones) of going first.
void inTurn(int round, const std::vector<std::function<void()>>& steps)
{
    const auto count = steps.size();
    for (std::size_t k = 0; k < count; ++k)
        steps[(static_cast<std::size_t>(round) + k) % count]();
}

// The bytes that the heap has handed out and not taken back.
std::size_t heapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

double microseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1000.0;
}


// One program's window and its floor, side by side.
class Bench {
public:
    Bench(const ChipProfile& profile) : profile_(profile)
    {
        window_ = std::make_unique<frmMain>(profile_, folder_.path());
        window_->load(false);
        settle();
        // A page that was never shown has not been laid out: its widgets
        // still sit on top of each other in its corner, and the floor would
        // copy them so, each change there repainting them all. Every page is
        // shown once, as a click on its tab does, before the census.
        auto* tabs = real<QTabWidget>("SSTab1");
        const int first = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            settle();
        }
        tabs->setCurrentIndex(first);
        settle();
        floor_ = std::make_unique<Floor>(window_.get());
        floor_->show();
        settle();
        auto* floorTabs = twin(tabs);
        for (int i = 0; i < floorTabs->count(); ++i) {
            floorTabs->setCurrentIndex(i);
            settle();
        }
        floorTabs->setCurrentIndex(first);
        settle();
        // The floor's layouts must place every widget where the window has it,
        // or the two would not paint the same.
        // The floor's window stands for the window's content: a window of
        // its own, placed on the screen, so only its size is compared.
        int misplaced = 0;
        for (QWidget* widget : window_->findChildren<QWidget*>()) {
            const QWidget* copy = floor_->twin(widget);
            if (copy == nullptr)
                continue;
            if (copy->isWindow() ? copy->size() != widget->size() : copy->geometry() != widget->geometry())
                ++misplaced;
        }
        if (misplaced > 0)
            std::printf("  (the floor places %d widgets unlike the window)\n", misplaced);
    }

    template <typename T = QWidget> T* real(const std::string& name) const
    {
        return qobject_cast<T*>(window_->control(QString::fromStdString(name)));
    }
    template <typename T> T* twin(T* real) const { return qobject_cast<T*>(floor_->twin(real)); }

    void showPage(int page)
    {
        window_->editor().listClicked(page);
        QTest::mouseClick(real<QWidget>("cmdClearOutput"), Qt::LeftButton); // a harmless action that mirrors
        settle();
        apply(floor_->changes());
        settle();
    }

    static void apply(const std::vector<std::function<void()>>& changes)
    {
        for (const auto& change : changes)
            change();
    }

    // Makes `widget`'s window the active one and gives `widget` the focus, as
    // the user's click there does. Not timed.
    static void focus(QWidget* widget)
    {
        widget->window()->activateWindow();
        settle();
        if (!widget->hasFocus())
            widget->setFocus(Qt::MouseFocusReason);
        settle();
    }

    // Times `act` on `target` in the window and `event` on its twin plus the
    // visible changes on the floor, `repeats` times, each side after
    // `prepare(i, its target)`. Each side is prepared and timed in its active
    // window with the focus on its target. The window acts first: the floor
    // shows what the window shows after the action, which is known only then.
    // The floor's changes are found after its own event has acted (a click
    // has toggled its box already), untimed, between its two timed parts.
    void pair(const char* what, int repeats, QWidget* target, const std::function<void(int, QWidget*)>& prepare,
        const std::function<void()>& act, const std::function<void()>& event)
    {
        QWidget* floorTarget = floor_->twin(target);
        std::vector<double> project;
        std::vector<double> floor;
        const auto runProject = [&](int i) {
            focus(target);
            prepare(i, target);
            settle();
            QElapsedTimer timer;
            timer.start();
            act();
            settle();
            project.push_back(microseconds(timer));
        };
        const auto runFloor = [&](int i) {
            focus(floorTarget);
            prepare(i, floorTarget);
            settle();
            QElapsedTimer timer;
            timer.start();
            event();
            const double acted = microseconds(timer);
            const auto changes = floor_->changes();
            timer.start();
            apply(changes);
            settle();
            floor.push_back(acted + microseconds(timer));
        };
        for (int i = 0; i < repeats; ++i) {
            runProject(i);
            runFloor(i);
        }
        printRow(what, project, floor);
    }

    // Not timed: the text that the measured Enter then commits, typed into
    // the field of the side about to be timed, in its active window.
    static void typeInto(QWidget* field, const QString& text)
    {
        auto* edit = static_cast<QLineEdit*>(field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    void hexCommit()
    {
        const int page = 1;
        showPage(page);
        const CommandDef& def = profile_.table[page];
        auto* field = real<QLineEdit>(def.hexField);
        auto* floorField = twin(field);
        const CommandWord lowest = static_cast<CommandWord>(def.parameterMask() & -def.parameterMask());
        const QString words[2] = {QString::fromStdString(formatWord(def.porDefault ^ lowest)),
            QString::fromStdString(formatWord(def.porDefault))};
        pair("commit a hex field (Enter)", g_repeats, field,
            [&](int i, QWidget* side) { typeInto(side, words[i % 2]); },
            [&] { QTest::keyClick(field, Qt::Key_Return); }, [&] { QTest::keyClick(floorField, Qt::Key_Return); });
    }

    void bitClick()
    {
        showPage(0);
        const CommandDef& def = profile_.table[0];
        int bit = 0;
        while (def.isFixed(bit))
            ++bit;
        auto* box = real<QCheckBox>(def.bitBoxes + "(" + std::to_string(bit) + ")");
        auto* floorBox = twin(box);
        const QPoint at(6, box->height() / 2);
        pair("click a bit box", g_repeats, box, [](int, QWidget*) {}, [&] { QTest::mouseClick(box, Qt::LeftButton, {}, at); },
            [&] { QTest::mouseClick(floorBox, Qt::LeftButton, {}, at); });
    }

    // A list that takes the usual keys: the arrow keys choose its items.
    void listChoice()
    {
        const ControlModel& controls = window_->editor().controls();
        for (const std::string& name : controls.order()) {
            const Control& c = controls.at(name);
            if (c.kind != ControlKind::ComboBox || c.filter != KeyFilter::None || c.page < 0 || c.items.size() < 2)
                continue;
            showPage(c.page);
            auto* combo = real<QComboBox>(name);
            auto* floorCombo = twin(combo);
            int key = Qt::Key_Down;
            pair("choose a list item", g_repeats, combo,
                [&](int, QWidget* side) {
                    if (side == combo) // the floor presses the key the window was given
                        key = combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up;
                },
                [&] { QTest::keyClick(combo, Qt::Key(key)); }, [&] { QTest::keyClick(floorCombo, Qt::Key(key)); });
            return;
        }
    }

    void recognizer()
    {
        showPage(0);
        QTest::mouseClick(real<QCheckBox>("chkAutoSelectFillIn"), Qt::LeftButton, {}, QPoint(6, 6));
        settle();
        apply(floor_->changes());
        auto* field = real<QLineEdit>("txtAutoSelect");
        auto* floorField = twin(field);
        const QString words[2] = {QString::fromStdString(formatWord(profile_.table[1].porDefault)),
            QString::fromStdString(formatWord(profile_.table[0].porDefault))};
        pair("recognizer with Fill In", g_repeats, field,
            [&](int i, QWidget* side) { typeInto(side, words[i % 2]); },
            [&] { QTest::keyClick(field, Qt::Key_Return); }, [&] { QTest::keyClick(floorField, Qt::Key_Return); });
        QTest::mouseClick(real<QCheckBox>("chkAutoSelectFillIn"), Qt::LeftButton, {}, QPoint(6, 6));
        settle();
        apply(floor_->changes());
    }

    // A listing of `entries` entries, made directly: the cost of making it
    // one Generate at a time is not what is measured.
    void fillListing(int entries, bool onFloor = true)
    {
        QTest::mouseClick(real<QWidget>("cmdClearOutput"), Qt::LeftButton);
        QTest::mouseClick(real<QWidget>("cmdGenerateOutput"), Qt::LeftButton);
        settle();
        const std::string entry = window_->editor().controls().text("txtOutput");
        {
            std::string listing;
            listing.reserve(entry.size() * static_cast<std::size_t>(entries));
            for (int i = 1; i < entries; ++i)
                listing += entry;
            window_->editor().controls().setText("txtOutput", listing);
        }
        QTest::mouseClick(real<QWidget>("cmdGenerateOutput"), Qt::LeftButton); // mirrors the whole listing once
        settle();
        if (!onFloor)
            return;
        apply(floor_->changes());
        settle();
    }

    void generate(int entries)
    {
        showPage(profile_.table.size() > 3 ? 3 : 0);
        fillListing(entries);
        auto* button = real<QPushButton>("cmdGenerateOutput");
        auto* floorButton = twin(button);
        const std::string what = "Generate with " + std::to_string(entries) + " entries";
        pair(what.c_str(), entries >= 10000 ? std::max(3, g_repeats / 3) : g_repeats, button, [](int, QWidget*) {},
            [&] { QTest::mouseClick(button, Qt::LeftButton); }, [&] { QTest::mouseClick(floorButton, Qt::LeftButton); });
    }

    // The heap that a listing of `entries` entries takes, in megabytes: in
    // the program, what the window, its mirror and the model hold for it; in
    // the floor, its listing widget holding the same text, and the text that
    // its Copy hands over (as the Copy row's floor does).
    void listingMemory(int entries)
    {
        const auto clear = [this] {
            QTest::mouseClick(real<QWidget>("cmdClearOutput"), Qt::LeftButton);
            settle();
            apply(floor_->changes());
            settle();
        };
        const auto megabytes = [](std::size_t from, std::size_t to) {
            return to > from ? static_cast<double>(to - from) / (1 << 20) : 0.0;
        };
        std::vector<double> project;
        std::vector<double> floor;
        std::vector<double> document;
        for (int round = 0; round < 3; ++round) {
            clear();
            const std::size_t empty = heapInUse();
            fillListing(entries, false);
            const std::size_t filled = heapInUse();
            project.push_back(megabytes(empty, filled));
            {
                auto* floorText = twin(real<QPlainTextEdit>("txtOutput"));
                apply(floor_->changes());
                settle();
                const std::size_t shown = heapInUse();
                const QString copied = floorText->toPlainText();
                floor.push_back(megabytes(filled, heapInUse()));
                document.push_back(megabytes(filled, shown));
            }
        }
        clear();
        const std::string what = "listing memory, " + std::to_string(entries) + " entries (MB)";
        printRow(what.c_str(), project, floor);
        printRow("  the same, floor without the text it copies", project, document);
    }

    void copyListing()
    {
        fillListing(10000);
        auto* button = real<QPushButton>("cmdCopyOutput");
        auto* floorButton = twin(button);
        const QString listing = QString::fromStdString(window_->editor().controls().text("txtOutput"));
        pair("Copy with 10000 entries", g_repeats, button, [](int, QWidget*) {}, [&] { QTest::mouseClick(button, Qt::LeftButton); },
            [&] {
                QTest::mouseClick(floorButton, Qt::LeftButton);
                QGuiApplication::clipboard()->setText(listing);
            });
        QTest::mouseClick(real<QWidget>("cmdClearOutput"), Qt::LeftButton);
        settle();
        apply(floor_->changes());
    }

    void windowBuild()
    {
        std::vector<double> project;
        std::vector<double> floor;
        std::vector<double> placed;
        const auto timeFloor = [this](Floor::Placement placement) {
            QElapsedTimer timer;
            timer.start();
            Floor again(window_.get(), placement);
            again.show();
            settle();
            return microseconds(timer);
        };
        for (int i = 0; i < std::max(5, g_repeats / 2); ++i) {
            inTurn(i, {[&] {
                           QElapsedTimer timer;
                           timer.start();
                           {
                               frmMain window(profile_, folder_.path());
                               window.load(false);
                               settle();
                               project.push_back(microseconds(timer));
                           }
                           settle();
                       },
                          [&] {
                              floor.push_back(timeFloor(Floor::Placement::Layouts));
                              settle();
                          },
                          [&] {
                              placed.push_back(timeFloor(Floor::Placement::Copied));
                              settle();
                          }});
        }
        printRow("window build + show + first paint", project, floor);
        // A stricter floor for the build: every widget put where the window
        // has it, so that nothing is measured at all.
        printRow("  the same, floor without layouts", project, placed);
    }

    void splash()
    {
        QPixmap picture;
        QSize size;
        {
            frmSplash shown(profile_);
            shown.show();
            settle();
            picture = shown.grab();
            size = shown.size();
        }
        std::vector<double> project;
        std::vector<double> floor;
        for (int i = 0; i < g_repeats; ++i) {
            inTurn(i, {[&] {
                           QElapsedTimer timer;
                           timer.start();
                           {
                               frmSplash shown(profile_);
                               shown.show();
                               settle();
                               project.push_back(microseconds(timer));
                           }
                           settle();
                       },
                          [&] {
                              QElapsedTimer timer;
                              timer.start();
                              {
                                  QLabel one;
                                  one.setPixmap(picture);
                                  one.setFixedSize(size);
                                  one.show();
                                  settle();
                                  floor.push_back(microseconds(timer));
                              }
                              settle();
                          }});
        }
        printRow("splash built and painted (floor: one picture)", project, floor);
    }

    // From process start to the splash painted, as a user starts the program:
    // a child process of this benchmark does what the program does first. The
    // floor's child shows one picture of the same size.
    void processStart(const char* self)
    {
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(QStringLiteral("splash.png"));
        {
            frmSplash shown(profile_);
            shown.show();
            settle();
            shown.grab().save(picture);
        }
        const auto run = [self](const QStringList& arguments) {
            QProcess child;
            QElapsedTimer timer;
            timer.start();
            child.start(QString::fromLocal8Bit(self), arguments);
            child.waitForReadyRead(10000);
            const double elapsed = microseconds(timer);
            child.waitForFinished(10000);
            return elapsed;
        };
        std::vector<double> project;
        std::vector<double> floor;
        for (int i = 0; i < std::max(5, g_repeats / 2); ++i)
            inTurn(i, {[&] { project.push_back(run({QStringLiteral("--splash-child"), QString::fromStdString(profile_.title)})); },
                          [&] { floor.push_back(run({QStringLiteral("--picture-child"), picture})); }});
        printRow("process start to splash painted", project, floor);
    }

    // A settings file of `lines` lines that the program does not own: free
    // text, or half of them key lines of other programs (as a shared file
    // holds), or as many as fill the largest file that is read (16 MiB).
    enum class Foreign { Text, HalfKeys, Largest };

    void settings(int lines, Foreign foreign)
    {
        QTemporaryDir folder;
        const std::string dir = folder.path().toStdString();
        const std::string file = dir + "/~global.cfg";
        std::string original = profile_.title + " - Config\r\n";
        const auto foreignLine = [&](int i) {
            return foreign == Foreign::Text ? "a line that the program does not own, number " + std::to_string(i) + "\r\n"
                   : i % 2 == 0             ? "~OtherProgram" + std::to_string(i) + ":" + std::to_string(i * 7) + "\r\n"
                                            : "free text of another program, line " + std::to_string(i) + "\r\n";
        };
        if (foreign == Foreign::Largest) {
            // Just under the limit: the program's own keys still fit.
            const std::size_t limit = (16u << 20) - 4096;
            for (int i = 0; original.size() < limit; ++i)
                original += foreignLine(i);
        } else {
            for (int i = 0; i < lines; ++i)
                original += foreignLine(i);
        }
        std::vector<std::string> keys;
        for (const CommandDef& def : profile_.table)
            keys.push_back(def.settingsKey);
        for (const char* key : {"CommentPrefix", "GenerateComments", "ExtendedComments", "GeneratePICASM", "FillTabWithAutoSelect"})
            keys.push_back(key);
        for (const std::string& key : keys)
            original += "~" + key + ":0\r\n";
        const auto writeOriginal = [&] { std::ofstream(file, std::ios::binary) << original; };

        SilentPrompter prompter;
        NullClipboard clipboard;
        std::vector<double> saveProject, saveFloor, loadProject, loadFloor;
        const int repeats = original.size() > (1u << 20) ? std::max(3, g_repeats / 3) : g_repeats;
        Editor editor(profile_, prompter, clipboard, dir);
        writeOriginal();
        editor.startUp();
        for (int i = 0; i < repeats; ++i) {
            inTurn(i, {[&] {
                           writeOriginal();
                           QElapsedTimer timer;
                           timer.start();
                           editor.saveSettings();
                           saveProject.push_back(microseconds(timer));
                       },
                          [&] {
                              writeOriginal();
                              QElapsedTimer timer;
                              timer.start();
                              onePassRewrite(dir, keys);
                              saveFloor.push_back(microseconds(timer));
                          }});
            inTurn(i, {[&] {
                           QElapsedTimer timer;
                           timer.start();
                           editor.loadSettings();
                           loadProject.push_back(microseconds(timer));
                       },
                          [&] {
                              QElapsedTimer timer;
                              timer.start();
                              onePassRead(file, keys);
                              loadFloor.push_back(microseconds(timer));
                          }});
        }
        const std::string what = foreign == Foreign::Largest ? std::string("a 16 MiB file")
                                 : std::to_string(lines) + (foreign == Foreign::Text ? " foreign lines" : " lines, half keys");
        printRow(("settings save, " + what).c_str(), saveProject, saveFloor);
        printRow(("settings load, " + what).c_str(), loadProject, loadFloor);
    }

private:
    static std::string readAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // The floor of a save: read once, replace the key lines in one pass,
    // write a temporary file, sync it, rename it over the file.
    static void onePassRewrite(const std::string& dir, const std::vector<std::string>& keys)
    {
        const std::string path = dir + "/~global.cfg";
        const std::string temp = dir + "/~configtemp";
        std::unordered_map<std::string, std::string> values;
        for (const std::string& key : keys)
            values[key] = "1";
        const std::string bytes = readAll(path);
        std::string out;
        out.reserve(bytes.size() + 64);
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos)
                end = bytes.size();
            const std::string_view line(bytes.data() + start, end - start);
            const std::size_t colon = line.find(':');
            if (!line.empty() && line[0] == '~' && colon != std::string_view::npos) {
                const auto found = values.find(std::string(line.substr(1, colon - 1)));
                if (found != values.end()) {
                    out.append(line.substr(0, colon + 1)).append(found->second).append("\r\n");
                    start = end + 2;
                    continue;
                }
            }
            out.append(line).append("\r\n");
            start = end + 2;
        }
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        [[maybe_unused]] const ssize_t written = ::write(fd, out.data(), out.size());
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), path.c_str());
        // The rename lasts through a crash only once the folder is synced,
        // which the program's save does too.
        const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

    static std::size_t onePassRead(const std::string& path, const std::vector<std::string>& keys)
    {
        std::unordered_map<std::string, std::string> wanted;
        for (const std::string& key : keys)
            wanted[key];
        const std::string bytes = readAll(path);
        std::size_t start = 0;
        std::size_t found = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos)
                end = bytes.size();
            const std::string_view line(bytes.data() + start, end - start);
            const std::size_t colon = line.find(':');
            if (!line.empty() && line[0] == '~' && colon != std::string_view::npos) {
                const auto it = wanted.find(std::string(line.substr(1, colon - 1)));
                if (it != wanted.end() && it->second.empty()) {
                    it->second = std::string(line.substr(colon + 1));
                    ++found;
                }
            }
            start = end + 2;
        }
        return found;
    }

    const ChipProfile& profile_;
    QTemporaryDir folder_;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<Floor> floor_;
};

} // namespace

int main(int argc, char* argv[])
{
    // Unless the user chose a platform: the offscreen one, on the screen that
    // the window tests use. Qt's own offscreen screen (800 by 600) is too
    // small for the window, which would scroll its content there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" RFM_BENCH_SCREEN);
    const auto& programs = ::programs();
    // The children of the process start row: what a program does first, and
    // the one-picture window of the floor. Each says when it has painted.
    if (argc == 3 && (std::string(argv[1]) == "--splash-child" || std::string(argv[1]) == "--picture-child")) {
        QApplication app(argc, argv);
        std::unique_ptr<QWidget> shown;
        if (std::string(argv[1]) == "--splash-child") {
            for (const auto& [name, profile] : programs)
                if (name == argv[2])
                    shown = std::make_unique<frmSplash>(profile());
        } else {
            auto picture = std::make_unique<QLabel>();
            picture->setPixmap(QPixmap(QString::fromLocal8Bit(argv[2])));
            shown = std::move(picture);
        }
        if (!shown)
            return 2;
        shown->show();
        settle();
        std::printf("painted\n");
        std::fflush(stdout);
        return 0;
    }
    QApplication app(argc, argv);
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            g_repeats = 5;
        } else if (arg == "--repeats" && i + 1 < argc) {
            // More rounds give steadier medians on a machine whose timings
            // wander; the largest files take a third of them.
            g_repeats = std::clamp(std::atoi(argv[++i]), 3, 1000);
        } else {
            chosen.push_back(arg);
        }
    }
    for (const auto& [name, profile] : programs) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), name) == chosen.end())
            continue;
        std::printf("%s (medians in microseconds, lowest-highest of the rounds)\n  %-44s %10s %15s %10s %15s %7s\n",
            name.c_str(), "what", "program", "spread", "floor", "spread", "ratio");
        Bench bench(profile());
        bench.windowBuild();
        bench.splash();
        bench.processStart(argv[0]);
        bench.hexCommit();
        bench.bitClick();
        bench.listChoice();
        bench.recognizer();
        for (int entries : {1, 100, 1000, 10000})
            bench.generate(entries);
        bench.copyListing();
        bench.listingMemory(100000);
        for (int lines : {10, 1000, 100000})
            bench.settings(lines, Bench::Foreign::Text);
        for (int lines : {1000, 100000})
            bench.settings(lines, Bench::Foreign::HalfKeys);
        bench.settings(0, Bench::Foreign::Largest);
    }
    return 0;
}
