#pragma once

#include "pairing.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

// A picture of one link on a frequency axis, in kHz from the receiver's
// centre: the receiver's filter and its AFC's reach above, the sender's
// carrier, its two tones and the band the crystals may move them over below.
// A part that falls outside what the receiver takes in is drawn hatched in
// the warning colour and labelled "outside", so that it shows without colour.
namespace PairPicture {

enum class Lane { Receiver, Afc, Sender };

struct Part {
    enum class Kind { Filter, AfcReach, Centre, CrystalBand, Carrier, Tone };
    Kind kind;
    Lane lane;
    double from = 0; // kHz; a mark has from == to
    double to = 0;
    QString label;
    bool outside = false;
};

struct Model {
    double low = 0; // the axis's ends, kHz
    double high = 0;
    std::vector<Part> parts;
    // A line under the picture, where the picture cannot place the link.
    QString note;

    // Where `kHz` falls on an axis from `left` that is `width` long.
    double x(double kHz, double left, double width) const { return left + (kHz - low) / (high - low) * width; }
};

Model modelOf(const PairCheck::Spectrum& spectrum);

// The colours of the picture, from the widget's palette: the background,
// the ink of text and marks, the filter's fill and the warning colour.
struct Colours {
    QColor background;
    QColor ink;
    QColor filter;
    QColor afc;
    QColor warning;
};
Colours coloursOf(const QPalette& palette);

// Paints `model` into `area`, its text in the painter's font.
void paint(QPainter& painter, const QRectF& area, const Model& model, const Colours& colours);

} // namespace PairPicture

// The picture as a widget: as wide as the window makes it, as high as its
// lanes of text need.
class PairPictureView : public QWidget {
    Q_OBJECT
public:
    explicit PairPictureView(PairPicture::Model model, QWidget* parent = nullptr);

    const PairPicture::Model& model() const { return model_; }
    // The picture at its current size, sharp on this screen.
    QImage image() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PairPicture::Model model_;
};
