/*
 * Builds icons that keep only the path of an SVG file and render it when they are painted. A
 * request for a pixmap goes through the same paint, so both ways of drawing give the same picture.
 */
#include "svg_picture.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace morvellan {

namespace {

class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(const QString& path)
        : path_(path)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        if (!renderer_) {
            renderer_ = std::make_shared<QSvgRenderer>(path_); // read once, drawn at every size asked for
        }
        if (mode == QIcon::Disabled) {
            // Multiplied in, not set: a painter already at 0.5 draws a disabled icon at 0.2.
            painter->setOpacity(painter->opacity() * 0.4);
        }
        renderer_->render(painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // A new pixmap starts with undefined contents, which would show wherever the drawing
        // leaves gaps.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    // A copy made after the first paint shares the renderer; an earlier one reads the file itself.
    QIconEngine* clone() const override { return new SvgIconEngine(*this); }

private:
    QString path_;
    std::shared_ptr<QSvgRenderer> renderer_;
};

} // namespace

QIcon SvgPicture(const QString& path)
{
    // QIcon takes ownership of the engine.
    return QIcon(new SvgIconEngine(path));
}

} // namespace morvellan
