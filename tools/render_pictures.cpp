// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the window's pictures from their SVG drawings once, when building, at every size the window
// shows them: the program then starts without an SVG renderer.
// Usage: render_pictures OUTPUT.h NAME=DRAWING.svg:SIZE,SIZE... ...
// OUTPUT.h holds, for each NAME, arrays of premultiplied ARGB pixels, row by row, and a table of them.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_pictures OUTPUT.h NAME=DRAWING.svg:SIZE,SIZE...\n");
        return 2;
    }
    QString text;
    QTextStream out(&text);
    out << "// Made by render_pictures from the SVG drawings; not to be edited.\n#pragma once\n\n"
           "#include <cstdint>\n\nnamespace morvellan::pictures {\n\n"
           "struct Rendered {\n    int size;\n    const std::uint32_t* pixels; // premultiplied ARGB\n};\n";
    for (int i = 2; i < argc; ++i) {
        const QString request = QString::fromLocal8Bit(argv[i]);
        const QString name = request.section(QLatin1Char('='), 0, 0);
        const QString drawing = request.section(QLatin1Char('='), 1).section(QLatin1Char(':'), 0, -2);
        const QStringList sizes = request.section(QLatin1Char(':'), -1).split(QLatin1Char(','));
        QSvgRenderer renderer(drawing);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "render_pictures: cannot read %s\n", qPrintable(drawing));
            return 1;
        }
        QStringList table;
        for (const QString& sizeText : sizes) {
            const int size = sizeText.toInt();
            // drawn as a transparent pixmap of that size would be, on the raster engine
            QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            renderer.render(&painter, QRectF(0, 0, size, size));
            painter.end();
            const QString array = QStringLiteral("k%1%2").arg(name).arg(size);
            out << "\ninline constexpr std::uint32_t " << array << "[] = {";
            for (int y = 0; y < size; ++y) {
                const auto* row = reinterpret_cast<const quint32*>(picture.constScanLine(y));
                for (int x = 0; x < size; ++x) {
                    out << ((x == 0) ? "\n    " : " ") << QStringLiteral("0x%1u,").arg(row[x], 8, 16, QLatin1Char('0'));
                }
            }
            out << "\n};\n";
            table << QStringLiteral("{%1, %2}").arg(size).arg(array);
        }
        out << "\ninline constexpr Rendered k" << name << "[] = {" << table.join(QStringLiteral(", ")) << "};\n";
    }
    out << "\n} // namespace morvellan::pictures\n";
    out.flush();
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "render_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
