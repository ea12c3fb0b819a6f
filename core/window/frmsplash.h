#pragma once

#include <QDialog>

struct ChipProfile;

// The window shown while the program starts: logo, title, version, credits.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(const ChipProfile& profile, QWidget* parent = nullptr);

    // The logo, drawn rather than loaded so that the program needs no files.
    static QPixmap logo(int size);
};
