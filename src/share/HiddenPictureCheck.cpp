#include "share/HiddenPictureCheck.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

// The longer side of the compared grid: fine enough that a redacted face of a few percent
// of the picture covers dozens of points, coarse enough that sizes and compression vanish.
constexpr int kGrid = 48;
// A point differs when the two normalised values are more than this many standard
// deviations apart.
constexpr double kStep = 1.0;
// The share of differing points above which the pictures are not the same: what one
// redacted face of about 4 % of the picture gives, several times what a camera's thumbnail
// of the same picture does.
constexpr double kThreshold = 0.02;
// A picture of a few pixels (what is left where a picture's data was cut out) shows nothing.
constexpr int kSmallest = 24;

// Rows or columns at the edges that are one flat colour, as cameras add to fit a picture of
// another shape into their thumbnail frame.
QRect withoutBars(const QImage& picture) {
    const int w = picture.width();
    const int h = picture.height();
    const int level = qGray(picture.pixel(0, 0));
    const auto flat = [&picture, level](int x0, int y0, int dx, int dy, int count) {
        for (int i = 0; i < count; ++i) {
            if (std::abs(qGray(picture.pixel(x0 + i * dx, y0 + i * dy)) - level) > 10)
                return false;
        }
        return true;
    };
    int top = 0, bottom = h - 1, left = 0, right = w - 1;
    while (top < bottom && flat(0, top, 1, 0, w))
        ++top;
    while (bottom > top && flat(0, bottom, 1, 0, w))
        --bottom;
    while (left < right && flat(left, top, 0, 1, bottom - top + 1))
        ++left;
    while (right > left && flat(right, top, 0, 1, bottom - top + 1))
        --right;
    // The line where a bar meets the picture is a blend of both (the thumbnail was scaled).
    const int edgeY = std::max(1, h / 50);
    const int edgeX = std::max(1, w / 50);
    top += top > 0 ? edgeY : 0;
    bottom -= bottom < h - 1 ? edgeY : 0;
    left += left > 0 ? edgeX : 0;
    right -= right < w - 1 ? edgeX : 0;
    return right > left && bottom > top ? QRect(left, top, right - left + 1, bottom - top + 1)
                                        : picture.rect();
}

double aspect(const QSize& size) {
    return double(size.width()) / double(size.height());
}

// How far two shapes are apart, as a factor (1 for the same shape).
double shapeDistance(const QSize& a, const QSize& b) {
    const double r = aspect(a) / aspect(b);
    return r >= 1 ? r : 1 / r;
}

// The picture's luminance on a grid, normalised to mean 0 and standard deviation 1 (a flat
// picture keeps its small deviations small).
struct Samples {
    int width = 0;
    int height = 0;
    std::vector<double> values;
    double at(int x, int y) const { return values[size_t(y) * size_t(width) + size_t(x)]; }
};

// `picture` is in Format_Grayscale8.
Samples samples(const QImage& picture, const QSize& grid) {
    const QImage small = picture.scaled(grid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Samples s{small.width(), small.height(), {}};
    s.values.reserve(size_t(s.width) * size_t(s.height));
    for (int y = 0; y < small.height(); ++y) {
        const uchar* line = small.constScanLine(y);
        for (int x = 0; x < small.width(); ++x)
            s.values.push_back(line[x]);
    }
    double mean = 0;
    for (double v : s.values)
        mean += v;
    mean /= double(s.values.size());
    double variance = 0;
    for (double v : s.values)
        variance += (v - mean) * (v - mean);
    const double deviation = std::max(std::sqrt(variance / double(s.values.size())), 8.0);
    for (double& v : s.values)
        v = (v - mean) / deviation;
    return s;
}

// The share of points of `a` that no point of `b` within one step matches: a picture
// rescaled a little off, or with its edges a point apart, still matches everywhere.
double unmatched(const Samples& a, const Samples& b) {
    size_t count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            double nearest = 1e9;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int bx = std::clamp(x + dx, 0, b.width - 1);
                    const int by = std::clamp(y + dy, 0, b.height - 1);
                    nearest = std::min(nearest, std::abs(a.at(x, y) - b.at(bx, by)));
                }
            count += nearest > kStep;
        }
    }
    return double(count) / double(a.values.size());
}

QSize gridFor(const QSize& shape) {
    const double ratio = aspect(shape);
    return ratio >= 1 ? QSize(kGrid, std::max(4, int(std::lround(kGrid / ratio))))
                      : QSize(std::max(4, int(std::lround(kGrid * ratio))), kGrid);
}

// The middle of `picture` in the shape of `shape`.
QImage centre(const QImage& picture, const QSize& shape) {
    QSize size = shape.scaled(picture.size(), Qt::KeepAspectRatio);
    size = size.expandedTo(QSize(1, 1));
    return picture.copy(
        QRect(QPoint((picture.width() - size.width()) / 2, (picture.height() - size.height()) / 2),
              size));
}

// The main picture's samples, made once for each middle that the comparisons with its
// embedded pictures ask for (up to eight orientations each, mostly of the same sizes).
class MainSamples {
public:
    explicit MainSamples(const QImage& picture) : m_picture(picture) {}
    QSize size() const { return m_picture.size(); }
    // The samples of the middle of the picture in the shape of `shape` (the whole picture
    // when `shape` is its own size), on that shape's grid.
    const Samples& of(const QSize& shape) {
        for (const Entry& entry : m_made)
            if (entry.shape == shape)
                return entry.samples;
        m_made.push_back({shape, samples(centre(m_picture, shape), gridFor(shape))});
        return m_made.back().samples;
    }

private:
    struct Entry {
        QSize shape;
        Samples samples;
    };
    QImage m_picture;
    std::deque<Entry> m_made;
};

// `other` against the middle of the main picture in the shape of `shape`, on its grid.
double compareOn(MainSamples& main, const QSize& shape, const QImage& other) {
    const Samples& sa = main.of(shape);
    const Samples sb = samples(other, gridFor(shape));
    return std::max(unmatched(sa, sb), unmatched(sb, sa));
}

// Both pictures in Format_Grayscale8.
double compare(MainSamples& main, const QImage& embedded) {
    const QSize size = main.size();
    QImage other = embedded;
    const double shapes = shapeDistance(embedded.size(), size);
    if (shapes <= 1.02)
        return compareOn(main, size, other);
    // Bars come off where they bring the shapes together.
    const QRect rest = withoutBars(embedded);
    if (shapeDistance(rest.size(), size) < shapes)
        other = embedded.copy(rest);
    // A thumbnail of another shape shows the whole frame squeezed, or its middle.
    return std::min(compareOn(main, size, other), compareOn(main, other.size(), other));
}

} // namespace

namespace {

// Whether a picture shows nothing: one level of grey or colour all over (what a writer leaves
// where it dropped the picture but kept its frame), seen on a small grid.
bool blank(const QImage& picture) {
    const QImage small = picture.convertToFormat(QImage::Format_Grayscale8)
                             .scaled(QSize(16, 16).boundedTo(picture.size()), Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
    int low = 255, high = 0;
    for (int y = 0; y < small.height(); ++y) {
        const uchar* line = small.constScanLine(y);
        for (int x = 0; x < small.width(); ++x) {
            low = std::min<int>(low, line[x]);
            high = std::max<int>(high, line[x]);
        }
    }
    return high - low <= 6;
}

// The eight ways a picture can be stored turned or mirrored (the EXIF orientations).
QImage oriented(const QImage& picture, int way) {
    QTransform turn;
    turn.rotate(90 * (way % 4));
    QImage image = way % 4 ? picture.transformed(turn) : picture;
    return way >= 4 ? image.mirrored(true, false) : image;
}

QImage grey(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_Grayscale8);
}

bool tiny(const QImage& image) {
    return std::max(image.width(), image.height()) < kSmallest;
}

// `main` made of a main picture that is neither tiny nor blank.
double differenceFrom(MainSamples& main, const QImage& embedded) {
    if (embedded.isNull() || tiny(embedded))
        return 0;
    const QImage other = grey(embedded);
    double best = compare(main, other);
    // Some writers store the thumbnail turned or mirrored against the main picture: it is
    // the same picture when one of the eight orientations matches.
    for (int way = 1; way < 8 && best > kThreshold; ++way)
        best = std::min(best, compare(main, oriented(other, way)));
    return best;
}

// The differences of `embedded` from `picture`, each in [0, 1].
QList<double> differences(const QImage& picture, const QList<QImage>& embedded) {
    QList<double> result;
    if (picture.isNull()) {
        result.fill(0, embedded.size());
        return result;
    }
    // A blank or token main picture beside a thumbnail that shows something: the thumbnail
    // holds more picture than the file claims to.
    if (tiny(picture) || blank(picture)) {
        for (const QImage& e : embedded)
            result.append(e.isNull() || tiny(e) || blank(e) ? 0 : 1);
        return result;
    }
    MainSamples main(grey(picture));
    for (const QImage& e : embedded)
        result.append(differenceFrom(main, e));
    return result;
}

} // namespace

double HiddenPictureCheck::difference(const QImage& picture, const QImage& embedded) {
    return differences(picture, {embedded}).constFirst();
}

bool HiddenPictureCheck::differs(const QImage& picture, const QImage& embedded) {
    return difference(picture, embedded) > kThreshold;
}

int HiddenPictureCheck::countDiffering(const QImage& picture, const QList<QImage>& embedded) {
    const QList<double> all = differences(picture, embedded);
    return int(std::count_if(all.begin(), all.end(), [](double d) { return d > kThreshold; }));
}
