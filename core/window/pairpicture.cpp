#include "pairpicture.h"

#include "contrast.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace PairPicture {

namespace {

const QString kMinus = QStringLiteral("\u2212");

// Three decimals at most, no trailing zeros; a minus sign, not a hyphen.
QString number(double value)
{
    QString text = QString::number(std::fabs(value), 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return (value < 0 && text != QStringLiteral("0") ? kMinus : QString()) + text;
}

// An offset from the centre: "+90 kHz", "−90 kHz", "0 kHz".
QString offset(double kHz)
{
    return (kHz > 0 && number(kHz) != QStringLiteral("0") ? QStringLiteral("+") : QString()) + number(kHz)
        + QStringLiteral(" kHz");
}

QString span(double from, double to)
{
    return number(from) + QStringLiteral(" \u2026 ") + (to > 0 ? QStringLiteral("+") : QString()) + number(to)
        + QStringLiteral(" kHz");
}

QString marked(QString label, bool outside)
{
    return outside ? label + QStringLiteral(", outside") : label;
}

// A tick step of 1, 2 or 5 times a power of ten that gives about six ticks.
double tickStep(double range)
{
    const double rough = range / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough)
            return factor * power;
    return 10 * power;
}

} // namespace

Model modelOf(const PairCheck::Spectrum& s)
{
    Model m;
    if (!s.placed) {
        m.low = -100;
        m.high = 100;
        m.note = QStringLiteral("A side has no band selected: the link has no place on the axis.");
        return m;
    }
    const double bw = s.bandwidth.value_or(0);
    using K = Part::Kind;
    if (s.bandwidth)
        m.parts.push_back({K::Filter, Lane::Receiver, -bw, bw, QStringLiteral("filter ") + span(-bw, bw)});
    else
        m.note = QStringLiteral("The receiver's bandwidth setting is reserved: it has no filter to draw.");
    m.parts.push_back({K::Centre, Lane::Receiver, 0, 0,
        QStringLiteral("centre %1 MHz").arg(number(s.centreMegahertz)), false});
    if (s.afcOn)
        m.parts.push_back({K::AfcReach, Lane::Afc, -s.afcDown, s.afcUp, QStringLiteral("AFC ") + span(-s.afcDown, s.afcUp)});
    else
        m.parts.push_back({K::AfcReach, Lane::Afc, 0, 0, QStringLiteral("AFC off")});

    // The crystals move the carrier and both tones together, either way.
    for (const double tone : {s.carrier - s.deviation, s.carrier + s.deviation}) {
        const bool bandOutside = !s.bandwidth || tone - s.crystals < -bw || tone + s.crystals > bw;
        m.parts.push_back({K::CrystalBand, Lane::Sender, tone - s.crystals, tone + s.crystals,
            marked(QStringLiteral("\u00B1") + number(s.crystals) + QStringLiteral(" kHz"), bandOutside), bandOutside});
        const bool toneOutside = !s.bandwidth || std::fabs(tone) > bw;
        m.parts.push_back({K::Tone, Lane::Sender, tone, tone, marked(offset(tone), toneOutside), toneOutside});
    }
    const bool carrierOutside = s.afcOn && (s.carrier > s.afcUp || s.carrier < -s.afcDown);
    m.parts.push_back({K::Carrier, Lane::Sender, s.carrier, s.carrier,
        marked(QStringLiteral("carrier %1 MHz (%2)").arg(number(s.carrierMegahertz), offset(s.carrier)), carrierOutside),
        carrierOutside});

    double extent = 1;
    for (const Part& part : m.parts)
        extent = std::max({extent, std::fabs(part.from), std::fabs(part.to)});
    m.high = extent * 1.1;
    m.low = -m.high;
    return m;
}

Colours coloursOf(const QPalette& palette)
{
    Colours c;
    c.background = palette.color(QPalette::Base);
    c.ink = palette.color(QPalette::Text);
    c.filter = palette.color(QPalette::Highlight);
    c.filter.setAlpha(60);
    const bool dark = relativeLuminance(c.background) < 0.25;
    c.warning = dark ? QColor(255, 128, 112) : QColor(176, 0, 0);
    return c;
}

void paint(QPainter& painter, const QRectF& area, const Model& model, const Colours& colours)
{
    painter.save();
    painter.fillRect(area, colours.background);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    const double pad = metrics.averageCharWidth();
    const double left = area.left() + 2 * pad;
    const double width = area.width() - 4 * pad;
    const auto x = [&](double kHz) { return model.x(kHz, left, width); };

    // Text kept inside the picture, centred on `at` where it can be. Where
    // two bands that the crystals widen overlap, their like labels are
    // written once.
    std::vector<std::pair<QRectF, QString>> written;
    const auto text = [&](double at, double top, const QString& label, const QColor& colour) {
        const double w = metrics.horizontalAdvance(label);
        const double start = std::clamp(at - w / 2, area.left() + pad, area.right() - pad - w);
        const QRectF box(start, top, w + 1, line);
        for (const auto& [other, same] : written)
            if (same == label && other.intersects(box))
                return;
        written.emplace_back(box, label);
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, label);
    };
    const auto inkOf = [&](const Part& part) { return part.outside ? colours.warning : colours.ink; };

    // Lanes from the top, in lines of text: the receiver's filter with its
    // label and its centre's, the AFC's reach, the sender's carrier label,
    // its marks, the tones' labels and the crystal bands' labels, the axis.
    const double receiverTop = area.top() + line / 2;
    const double afcTop = receiverTop + 2.5 * line;
    const double senderTop = afcTop + 2.5 * line;
    const double markTop = senderTop + line;
    const double axisY = senderTop + 5.5 * line;

    for (const Part& part : model.parts) {
        const double from = x(part.from);
        const double to = x(part.to);
        switch (part.kind) {
        case Part::Kind::Filter: {
            const QRectF box(from, receiverTop + line, to - from, axisY - receiverTop - line);
            painter.fillRect(box, colours.filter);
            painter.setPen(QPen(colours.ink, 1));
            painter.drawLine(QPointF(from, box.top()), QPointF(from, box.bottom()));
            painter.drawLine(QPointF(to, box.top()), QPointF(to, box.bottom()));
            text((from + to) / 2, receiverTop, part.label, colours.ink);
            break;
        }
        case Part::Kind::Centre:
            painter.setPen(QPen(colours.ink, 1, Qt::DotLine));
            painter.drawLine(QPointF(from, receiverTop + 2 * line), QPointF(from, axisY));
            text(from, receiverTop + line, part.label, colours.ink);
            break;
        case Part::Kind::AfcReach: {
            const double y = afcTop + 1.5 * line;
            if (part.from != part.to) {
                painter.setPen(QPen(colours.ink, 2));
                painter.drawLine(QPointF(from, y), QPointF(to, y));
                painter.drawLine(QPointF(from, y - line / 3), QPointF(from, y + line / 3));
                painter.drawLine(QPointF(to, y - line / 3), QPointF(to, y + line / 3));
            }
            text((from + to) / 2, afcTop, part.label, colours.ink);
            break;
        }
        case Part::Kind::CrystalBand: {
            const QRectF band(from, markTop + line, std::max(to - from, 1.0), line);
            painter.fillRect(band, QBrush(inkOf(part), part.outside ? Qt::BDiagPattern : Qt::Dense6Pattern));
            painter.setPen(QPen(inkOf(part), part.outside ? 2 : 1));
            painter.drawRect(band);
            text((from + to) / 2, markTop + 3.5 * line, part.label, inkOf(part));
            break;
        }
        case Part::Kind::Tone:
            painter.setPen(QPen(inkOf(part), part.outside ? 3 : 2));
            painter.drawLine(QPointF(from, markTop), QPointF(from, markTop + 2 * line));
            text(from, markTop + 2.5 * line, part.label, inkOf(part));
            break;
        case Part::Kind::Carrier:
            painter.setPen(QPen(inkOf(part), part.outside ? 2 : 1, Qt::DashLine));
            painter.drawLine(QPointF(from, markTop), QPointF(from, markTop + 2 * line));
            text(from, senderTop, part.label, inkOf(part));
            break;
        }
    }

    // The axis, its ticks in kHz from the receiver's centre.
    painter.setPen(QPen(colours.ink, 1));
    painter.drawLine(QPointF(left, axisY), QPointF(left + width, axisY));
    const double step = tickStep(model.high - model.low);
    for (double tick = std::ceil(model.low / step) * step; tick <= model.high; tick += step) {
        painter.setPen(QPen(colours.ink, 1));
        painter.drawLine(QPointF(x(tick), axisY), QPointF(x(tick), axisY + line / 3));
        text(x(tick), axisY + line / 3, number(std::fabs(tick) < step / 2 ? 0 : tick), colours.ink);
    }
    text(left + width, axisY + 1.4 * line, QStringLiteral("kHz from the receiver's centre"), colours.ink);
    if (!model.note.isEmpty())
        text(area.center().x(), axisY + 2.6 * line, model.note, colours.warning);
    painter.restore();
}

} // namespace PairPicture

namespace {

// Lanes and axis: the height of the picture in lines of text.
constexpr double kLines = 15;

} // namespace

PairPictureView::PairPictureView(PairPicture::Model model, QWidget* parent)
    : QWidget(parent)
    , model_(std::move(model))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PairPictureView::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(qCeil(metrics.averageCharWidth() * 90), qCeil(metrics.height() * kLines));
}

QSize PairPictureView::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(qCeil(metrics.averageCharWidth() * 50), qCeil(metrics.height() * kLines));
}

void PairPictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PairPicture::paint(painter, rect(), model_, PairPicture::coloursOf(palette()));
}

QImage PairPictureView::image() const
{
    const qreal ratio = devicePixelRatioF();
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.setFont(font());
    PairPicture::paint(painter, QRectF(QPointF(0, 0), QSizeF(size())), model_, PairPicture::coloursOf(palette()));
    return picture;
}
