#pragma once

#include "pairing.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class Editor;
class QComboBox;
class QLabel;
class QTabWidget;
class frmMain;

namespace Terminal {
class Session;
}

// "Will they talk?": this window's setup against another node's, read from
// a settings file of any of the programs, from firmware source, or from the
// settings file that the other program keeps. Each direction that carries
// data gets the rows of the pair check in a table, the summaries of both
// sides and a picture of the link on a frequency axis.
class frmPair : public QDialog {
    Q_OBJECT
public:
    // Where a program of the registry keeps its settings file, by its name.
    using SettingsFileOf = std::function<std::string(const std::string& program)>;

    frmPair(const Editor& own, const PairCheck::Partners& partners, SettingsFileOf settingsFileOf,
        QWidget* parent = nullptr);
    ~frmPair() override;

    // Reads the other side from `path`: a settings file names its program
    // in its title line, source is read as the chosen program's.
    void openFile(const QString& path);
    // Reads the settings file that the chosen program keeps, as that program
    // reads it at its start: programs that share one file beside themselves
    // find its title line naming whichever of them wrote it first. Another
    // program chosen afterwards reads its own.
    void openTheirSettings();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::string chosenProgram() const;
    // The other side read again as the chosen program's, and the links shown.
    void load();
    void showLinks();

    const Editor& own_;
    const PairCheck::Partners& partners_;
    SettingsFileOf settingsFileOf_;
    QString path_;
    // The file is the chosen program's own settings file.
    bool kept_ = false;
    std::unique_ptr<Terminal::Session> other_;
    QComboBox* program_ = nullptr;
    QLabel* source_ = nullptr;
    QLabel* note_ = nullptr;
    QTabWidget* links_ = nullptr;
};

// Puts "Will they talk?" on the window, below Generate, and its key: the
// field being edited is committed first, as Generate commits it.
void addPairCheck(frmMain& window, const PairCheck::Partners& partners);
