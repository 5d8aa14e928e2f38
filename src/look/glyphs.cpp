// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace look {

namespace {

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// Tool glyphs are drawn in a 24×24 design square centred in the requested size.
void DrawTool(QPainter& p, Glyph kind) {
    const qreal pen = 1.6;
    switch (kind) {
        case Glyph::Pencil: {
            // Body from top right to bottom left, white point at the bottom left.
            QPainterPath body;
            body.moveTo(17, 3);
            body.lineTo(21, 7);
            body.lineTo(9, 19);
            body.lineTo(5, 15);
            body.closeSubpath();
            p.setPen(QPen(kRed, 1.2));
            p.setBrush(kRed);
            p.drawPath(body);
            QPainterPath tip;
            tip.moveTo(5, 15);
            tip.lineTo(9, 19);
            tip.lineTo(3, 21);
            tip.closeSubpath();
            p.setPen(QPen(kWhite, 1.0));
            p.setBrush(kWhite);
            p.drawPath(tip);
            p.setPen(QPen(QColor(0, 0, 0), 1.2));
            p.drawLine(QPointF(15, 5), QPointF(19, 9));
            break;
        }
        case Glyph::Pipette: {
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawEllipse(QPointF(18, 6), 3.6, 3.6);
            p.setPen(QPen(kRed, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12, 9), QPointF(15, 12));
            p.setPen(QPen(kWhite, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(14, 10), QPointF(6, 18));
            p.setPen(Qt::NoPen);
            p.setBrush(kWhite);
            p.drawEllipse(QPointF(4.5, 20.5), 1.6, 1.6);
            break;
        }
        case Glyph::CellGrid: {
            // Cells taller than wide, as the 8×14 character cells are.
            p.setPen(QPen(kRed, 1.0));
            p.setBrush(Qt::NoBrush);
            const QRectF frame(3.5, 2.5, 17, 19);
            p.drawRect(frame);
            for (qreal x : {9.17, 14.83}) p.drawLine(QPointF(x, 2.5), QPointF(x, 21.5));
            p.drawLine(QPointF(3.5, 12), QPointF(20.5, 12));
            p.setPen(QPen(kWhite, 1.0));
            p.drawRect(QRectF(4, 3, 5, 9).adjusted(0.5, 0.5, 0, 0));
            break;
        }
        case Glyph::PaintBucket: {
            // A tilted pail in white, red paint pouring from its lip.
            p.setPen(QPen(kWhite, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            QPainterPath pail;
            pail.moveTo(4, 11);
            pail.lineTo(11, 4);
            pail.lineTo(19, 12);
            pail.lineTo(12, 19);
            pail.closeSubpath();
            p.drawPath(pail);
            p.drawArc(QRectF(7, 1, 8, 8), 30 * 16, 150 * 16);
            QPainterPath paint;
            paint.moveTo(19, 12);
            paint.cubicTo(22, 14, 22, 17, 21, 20);
            paint.cubicTo(20, 22, 18, 21, 19, 18);
            paint.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawPath(paint);
            p.drawPolygon(QPolygonF({QPointF(6, 11), QPointF(11, 6), QPointF(17.5, 12.5), QPointF(12, 17.5)}));
            break;
        }
        case Glyph::Magnifier: {
            p.setPen(QPen(kWhite, 2.0));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(10, 10), 6, 6);
            p.setPen(QPen(kRed, 3.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(14.8, 14.8), QPointF(20.5, 20.5));
            p.setPen(QPen(kRed, 1.4));
            p.drawLine(QPointF(7, 10), QPointF(13, 10));
            p.drawLine(QPointF(10, 7), QPointF(10, 13));
            break;
        }
        case Glyph::StrokeAndBlot: {
            p.setPen(QPen(kRed, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath stroke;
            stroke.moveTo(3, 8);
            stroke.cubicTo(7, 2, 10, 13, 15, 5);
            p.drawPath(stroke);
            QPainterPath blot;
            blot.moveTo(12, 14);
            blot.cubicTo(15, 11, 20, 12, 21, 16);
            blot.cubicTo(22, 20, 17, 23, 13, 21);
            blot.cubicTo(9, 20, 9, 16, 12, 14);
            p.setPen(Qt::NoPen);
            p.setBrush(kWhite);
            p.drawPath(blot);
            p.drawEllipse(QPointF(8, 20), 1.5, 1.5);
            break;
        }
        default:
            break;
    }
}

}  // namespace

QImage MakeGlyphImage(Glyph kind, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size.isEmpty()) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    switch (kind) {
        case Glyph::Round: {
            const qreal r = std::min(w, h) / 2 - 3.5;
            p.setPen(QPen(kRed, 1.6));
            p.drawEllipse(QPointF(w / 2, h / 2), r, r);
            break;
        }
        case Glyph::Bar:
            p.fillRect(QRectF(w * 0.3, h * 0.62, w * 0.4, 2.5), kRed);
            break;
        case Glyph::Cross: {
            const qreal s = std::min(w, h) * 0.24;
            p.setPen(QPen(kRed, 2.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(w / 2 - s, h / 2 - s), QPointF(w / 2 + s, h / 2 + s));
            p.drawLine(QPointF(w / 2 + s, h / 2 - s), QPointF(w / 2 - s, h / 2 + s));
            break;
        }
        case Glyph::Undo:
        case Glyph::Redo: {
            // A half ring ending in an arrow head, mirrored for redo.
            if (kind == Glyph::Redo) {
                p.translate(w, 0);
                p.scale(-1, 1);
            }
            const qreal r = std::min(w, h) * 0.28;
            const QPointF c(w / 2, h / 2 + r * 0.3);
            p.setPen(QPen(kRed, 1.8, Qt::SolidLine, Qt::FlatCap));
            p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180 * 16);
            const QPointF tip(c.x() - r, c.y() + r * 0.55);
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawPolygon(QPolygonF(
                {tip, QPointF(tip.x() - r * 0.55, c.y() - r * 0.05), QPointF(tip.x() + r * 0.55, c.y() - r * 0.05)}));
            break;
        }
        default: {
            const qreal side = std::min(w, h);
            p.translate((w - side) / 2, (h - side) / 2);
            p.scale(side / 24.0, side / 24.0);
            DrawTool(p, kind);
            break;
        }
    }
    return image;
}

QPixmap MakeGlyph(Glyph kind, QSize size) { return QPixmap::fromImage(MakeGlyphImage(kind, size)); }

}  // namespace look
