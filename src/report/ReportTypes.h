#pragma once

// Value types shared by the report objects: units, fonts, frames, colours and
// display formats. Names follow the report vocabulary the layout generator
// uses (ftBottom, fsDouble, smMaxHeight, fkNumeric ...), so generator code
// reads like the layout it describes.

#include <QColor>
#include <QString>

namespace Qelvo {

/**
 * Report units are screen pixels at 96 dpi: every length of the object model
 * (Left, Top, Width, Height) is in these units. Pages keep their paper size
 * and margins in millimetres.
 */
inline constexpr double fr1cm = 37.7953;
inline constexpr double fr1mm = 3.77953;

enum TfrxFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

/** A font as the report stores it: family, size in points, style flags, colour. */
struct TfrxFont
{
    QString Name = QStringLiteral("Arial");
    double Size = 10; // points
    int Style = 0; // TfrxFontStyle flags
    QColor Color = QColor(0, 0, 0);

    friend bool operator==(const TfrxFont&, const TfrxFont&) = default;
};

/**
 * Which sides of an object's rectangle carry a line. The diagonals are for
 * what the engine draws itself (a chart's line): report files never hold them.
 */
enum TfrxFrameType : int {
    ftLeft = 1,
    ftRight = 2,
    ftTop = 4,
    ftBottom = 8,
    ftDiagonalUp = 16, ///< bottom-left to top-right
    ftDiagonalDown = 32, ///< top-left to bottom-right
};

enum TfrxFrameStyle { fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble };

struct TfrxFrame
{
    int Typ = 0; // TfrxFrameType flags; 0 = no line
    TfrxFrameStyle Style = fsSolid;
    double Width = 1; // report units
    QColor Color = QColor(0, 0, 0);

    friend bool operator==(const TfrxFrame&, const TfrxFrame&) = default;
};

/** No fill: an invalid QColor. Colours are stored as RGB. */
inline const QColor clNone = QColor();

enum TfrxHAlign { haLeft, haRight, haCenter, haBlock };
enum TfrxVAlign { vaTop, vaBottom, vaCenter };

/**
 * How a text object follows the height of its band when the band stretches:
 * smDontStretch keeps the design height, smActualHeight takes the height of
 * its own text, smMaxHeight reaches down to the bottom of the stretched band.
 */
enum TfrxStretchMode { smDontStretch, smActualHeight, smMaxHeight };

enum TfrxFormatKind { fkText, fkNumeric, fkDateTime, fkBoolean };

/**
 * How the values of a text object's [expressions] become text. The separators
 * apply to fkNumeric; empty means "the process locale's separator".
 */
struct TfrxDisplayFormat
{
    TfrxFormatKind Kind = fkText;
    QString FormatStr;
    QString DecimalSeparator;
    QString ThousandSeparator;

    friend bool operator==(const TfrxDisplayFormat&, const TfrxDisplayFormat&) = default;
};

} // namespace Qelvo
