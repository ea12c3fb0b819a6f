#include "frmpair.h"

#include "editor.h"
#include "frmmain.h"
#include "pairlinks.h"
#include "pairpicture.h"
#include "session.h"
#include "settingslocation.h"
#include "setups.h"
#include "shortcuts.h"
#include "widgetregistry.h"
#include "windowcontrols.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QKeySequence>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QBuffer>

#include <sstream>

namespace {

// The first local file of a drop.
QString droppedFile(const QMimeData* data)
{
    if (data != nullptr)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                return url.toLocalFile();
    return {};
}

// How a direction came out as a whole, from its worst row.
QString verdict(const std::vector<PairCheck::Row>& rows)
{
    PairCheck::Level worst = PairCheck::Level::Ok;
    for (const PairCheck::Row& row : rows)
        worst = std::max(worst, row.level);
    switch (worst) {
    case PairCheck::Level::Ok:
        return QStringLiteral("They talk: every check is OK.");
    case PairCheck::Level::Tight:
        return QStringLiteral("They talk with little margin: see the TIGHT rows.");
    case PairCheck::Level::Warning:
        break;
    }
    return QStringLiteral("They do not talk: see the WARNING rows.");
}

QTableWidget* rowsTable(const std::vector<PairCheck::Row>& rows, const QString& name, QWidget* parent)
{
    const QStringList headers = {QStringLiteral("Result"), QStringLiteral("Check"), QStringLiteral("Source"),
        QStringLiteral("Sender"), QStringLiteral("Receiver"), QStringLiteral("Formula")};
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()), parent);
    table->setObjectName(QStringLiteral("tblChecks"));
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    table->setWordWrap(true);
    table->verticalHeader()->hide();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const PairCheck::Row& row = rows[static_cast<std::size_t>(r)];
        const QString cells[] = {QString::fromLatin1(PairCheck::levelName(row.level)), qs(row.check), qs(row.source),
            qs(row.sender.empty() ? "-" : row.sender), qs(row.receiver.empty() ? "-" : row.receiver), qs(row.formula)};
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c)
            table->setItem(r, c, new QTableWidgetItem(cells[c]));
        // In bold, so that the eye finds them; the text itself says which.
        if (row.level != PairCheck::Level::Ok) {
            QFont bold = table->font();
            bold.setBold(true);
            table->item(r, 0)->setFont(bold);
        }
    }
    // The formula takes the width that the other columns leave, its lines
    // wrapped: the rows grow as the window narrows.
    for (int c = 0; c + 1 < table->columnCount(); ++c)
        table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(table->columnCount() - 1, QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

} // namespace

frmPair::frmPair(const Editor& own, const PairCheck::Partners& partners, SettingsFileOf settingsFileOf, QWidget* parent)
    : QDialog(parent)
    , own_(own)
    , partners_(partners)
    , settingsFileOf_(std::move(settingsFileOf))
{
    setObjectName(QStringLiteral("frmPair"));
    setWindowTitle(QStringLiteral("Will they talk?"));
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);

    auto* pick = new QHBoxLayout;
    auto* programLabel = new QLabel(QStringLiteral("&Other node's program:"), this);
    program_ = new QComboBox(this);
    program_->setObjectName(QStringLiteral("cboProgram"));
    for (const auto& [name, profile] : partners_.programs)
        program_->addItem(qs(name + " (" + Terminal::moduleName(profile()) + ")"), qs(name));
    // The other node is most often another program's: the first of the
    // others is chosen.
    const int ownIndex = program_->findData(qs(own.profile().title));
    program_->setCurrentIndex(ownIndex == 0 && program_->count() > 1 ? 1 : 0);
    programLabel->setBuddy(program_);
    auto* open = new QPushButton(QStringLiteral("Open &File..."), this);
    open->setObjectName(QStringLiteral("cmdOpenFile"));
    auto* theirs = new QPushButton(QStringLiteral("&Its Settings"), this);
    theirs->setObjectName(QStringLiteral("cmdTheirSettings"));
    theirs->setToolTip(QStringLiteral("The settings file that the chosen program keeps"));
    pick->addWidget(programLabel);
    pick->addWidget(program_, 1);
    pick->addWidget(open);
    pick->addWidget(theirs);
    layout->addLayout(pick);

    source_ = new QLabel(QStringLiteral("Pick the other node's setup: a settings file of any of the programs or "
                                        "firmware source, or drop it here."),
        this);
    source_->setObjectName(QStringLiteral("lblSource"));
    source_->setWordWrap(true);
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(source_);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblNote"));
    note_->setWordWrap(true);
    note_->hide();
    layout->addWidget(note_);

    links_ = new QTabWidget(this);
    links_->setObjectName(QStringLiteral("tabLinks"));
    links_->setAccessibleName(QStringLiteral("Directions"));
    layout->addWidget(links_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Room for the formulas and a picture wide enough to read, in the
    // font's own measure, within the screen.
    const QFontMetrics metrics(font());
    QSize room(metrics.averageCharWidth() * 160, metrics.height() * 50);
    if (const QScreen* shown = screen())
        room = room.boundedTo(shown->availableGeometry().size() * 9 / 10);
    resize(room);
    connect(open, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("The other node's setup"),
            path_.isEmpty() ? QDir::homePath() : QFileInfo(path_).path());
        if (!path.isEmpty())
            openFile(path);
    });
    connect(theirs, &QPushButton::clicked, this, &frmPair::openTheirSettings);
    connect(program_, &QComboBox::currentIndexChanged, this, [this] {
        if (kept_)
            openTheirSettings();
        else if (!path_.isEmpty())
            load();
    });
}

frmPair::~frmPair() = default;

std::string frmPair::chosenProgram() const
{
    return program_->currentData().toString().toStdString();
}

void frmPair::openFile(const QString& path)
{
    path_ = path;
    kept_ = false;
    load();
}

void frmPair::openTheirSettings()
{
    const std::string file = settingsFileOf_ ? settingsFileOf_(chosenProgram()) : std::string();
    if (file.empty()) {
        note_->setText(qs(chosenProgram() + " keeps no settings file here."));
        note_->show();
        return;
    }
    path_ = qs(file);
    kept_ = true;
    load();
}

void frmPair::load()
{
    other_.reset();
    std::istringstream none;
    std::ostringstream notes;
    const Outcome<Terminal::SetupText> text = Terminal::readSetup(path_.toStdString(), none);
    if (!text) {
        notes << text.failure().message << '\n';
    } else {
        // A settings file names its program: the combo box follows it, which
        // reads the file again as that program's.
        const std::string named = kept_ ? std::string() : Terminal::settingsProgram(partners_, text.value().text);
        if (!named.empty() && named != chosenProgram()) {
            program_->setCurrentIndex(program_->findData(qs(named)));
            return;
        }
        Terminal::Notes said(notes);
        other_ = Terminal::loadSetup(partners_.programs.at(chosenProgram())(), text.value(), said);
    }
    source_->setText(QStringLiteral("Other node: %1, %2").arg(program_->currentText(), QDir::toNativeSeparators(path_)));
    note_->setText(qs(notes.str()).trimmed());
    note_->setVisible(!note_->text().isEmpty());
    showLinks();
}

void frmPair::showLinks()
{
    while (links_->count() > 0) {
        QWidget* page = links_->widget(0);
        links_->removeTab(0);
        delete page;
    }
    if (!other_)
        return;
    const Terminal::PairSide mine{own_.profile(), own_, "this window"};
    const Terminal::PairSide theirs{other_->editor().profile(), other_->editor(), QFileInfo(path_).fileName().toStdString()};
    const PairCheck::Options options;
    const std::vector<Terminal::PairLink> links = Terminal::pairLinks(partners_, mine, theirs, options);
    if (links.empty()) {
        note_->setText((note_->text() + '\n' + qs(Terminal::noLinkReason(partners_, mine, theirs))).trimmed());
        note_->show();
    }
    for (const Terminal::PairLink& link : links) {
        const QString direction = qs(Terminal::sideName(*link.sender) + " \u2192 " + Terminal::sideName(*link.receiver));
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* heading = new QLabel(page);
        heading->setObjectName(QStringLiteral("lblLink"));
        heading->setWordWrap(true);
        heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
        heading->setText(qs(Terminal::sideName(*link.sender) + " " + link.sender->setup + "  \u2192  "
                             + Terminal::sideName(*link.receiver) + " " + link.receiver->setup + "\nSender:   "
                             + partners_.summary(link.sender->editor) + "\nReceiver: "
                             + partners_.summary(link.receiver->editor) + "\n")
            + verdict(link.rows));
        column->addWidget(heading);
        column->addWidget(rowsTable(link.rows, QStringLiteral("Checks of ") + direction, page), 1);
        auto* picture = new PairPictureView(
            PairPicture::modelOf(partners_.spectrum(link.sender->editor, link.receiver->editor, options)), page);
        picture->setObjectName(QStringLiteral("picLink"));
        picture->setAccessibleName(QStringLiteral("Picture of ") + direction + QStringLiteral(" on a frequency axis"));
        picture->setAccessibleDescription(QStringLiteral("The table above holds the same values."));
        column->addWidget(picture);
        auto* actions = new QHBoxLayout;
        auto* copy = new QPushButton(QStringLiteral("&Copy Picture"), page);
        copy->setObjectName(QStringLiteral("cmdCopyPicture"));
        auto* save = new QPushButton(QStringLiteral("&Save Picture..."), page);
        save->setObjectName(QStringLiteral("cmdSavePicture"));
        actions->addStretch();
        actions->addWidget(copy);
        actions->addWidget(save);
        column->addLayout(actions);
        connect(copy, &QPushButton::clicked, picture, [picture] {
            // As an image for programs that take one, and as PNG bytes for
            // those that ask for the file format itself.
            const QImage image = picture->image();
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            auto* mime = new QMimeData;
            mime->setImageData(image);
            mime->setData(QStringLiteral("image/png"), png);
            QApplication::clipboard()->setMimeData(mime);
        });
        connect(save, &QPushButton::clicked, picture, [this, picture] {
            const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save Picture"),
                QDir::home().filePath(QStringLiteral("link.png")), QStringLiteral("PNG pictures (*.png)"));
            if (!file.isEmpty() && !picture->image().save(file, "PNG")) {
                note_->setText(QDir::toNativeSeparators(file) + QStringLiteral(" could not be written."));
                note_->show();
            }
        });
        links_->addTab(page, direction);
    }
}

void frmPair::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmPair::dropEvent(QDropEvent* event)
{
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    openFile(file);
}

void addPairCheck(frmMain& window, const PairCheck::Partners& partners)
{
    QWidget* generate = window.control(QString::fromLatin1(Controls::cmdGenerateOutput));
    auto* column = generate != nullptr ? qobject_cast<QBoxLayout*>(generate->parentWidget()->layout()) : nullptr;
    if (column == nullptr)
        return;
    auto* button = new QPushButton(QStringLiteral("Will they talk?"), generate->parentWidget());
    button->setObjectName(QStringLiteral("cmdPairCheck"));
    const QKeySequence key(qs(shortcutFor(Shortcut::PairCheck).keys.front()), QKeySequence::PortableText);
    button->setToolTip(
        QStringLiteral("Check this setup against another node's (%1)").arg(key.toString(QKeySequence::NativeText)));
    column->insertWidget(column->indexOf(generate) + 1, button);
    // Tab reaches it after Generate, where it stands, not after the last
    // control of the window, which it was made after.
    QWidget::setTabOrder(generate, button);
    const auto open = [&window, &partners] {
        auto* dialog = new frmPair(window.editor(), partners,
            [](const std::string& program) { return SettingsFiles::fileToRead(programSettingsPlace(program)); }, &window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    };
    // A click takes the focus to the button, which commits the field being
    // edited, as a click on Generate does; the key commits it through the
    // editor, as every shortcut does.
    QObject::connect(button, &QPushButton::clicked, &window, open);
    window.setPairCheck(open);
}
