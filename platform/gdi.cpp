// Drawing: device contexts over a window's picture, pens, brushes, fonts, stock objects, lines,
// rectangles, text and icons. Lines and rectangles are set pixel by pixel so that the picture
// follows the classic rules exactly (end points excluded, frames inside the corners); text goes
// through QPainter with the selected font.
#include <QFontMetrics>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <unordered_set>

#include "platform/internal.h"

namespace {

// Holds what CreatePen, CreateSolidBrush and CreateFontIndirect made, from creation until
// DeleteObject. Stock objects carry a flag instead, so they are neither counted nor deletable.
std::unordered_set<HGDIOBJ>& LiveObjects() {
  static auto* objects =
      new std::unordered_set<HGDIOBJ>;  // never destroyed: outlives every static user
  return *objects;
}
// Holds each context from MakeContext until FreeContext. Usable looks a handle up here by its
// address, and DeleteObject walks the set to find contexts that still have an object selected.
std::unordered_set<HDC>& LiveContexts() {
  static auto* contexts =
      new std::unordered_set<HDC>;  // never destroyed: outlives every static user
  return *contexts;
}

bool IsUsable(HGDIOBJ object) {
  return object && (object->stock || LiveObjects().count(object));
}

// Builds a stock object on its first request and keeps it for the rest of the run, so a given
// index gives the same handle each time. An index outside 0 to 17 gives null.
cGdiObject* Stock(int which) {
  static cGdiObject* table[18] = {};
  if (which < 0 || which >= 18) return nullptr;
  if (!table[which]) {
    auto* o = new cGdiObject;
    o->stock = true;
    switch (which) {
      case WHITE_BRUSH:
        o->kind = GDI_BRUSH;
        o->colour = RGB(255, 255, 255);
        break;
      case LTGRAY_BRUSH:
        o->kind = GDI_BRUSH;
        o->colour = RGB(192, 192, 192);
        break;
      case GRAY_BRUSH:
        o->kind = GDI_BRUSH;
        o->colour = RGB(128, 128, 128);
        break;
      case DKGRAY_BRUSH:
        o->kind = GDI_BRUSH;
        o->colour = RGB(64, 64, 64);
        break;
      case BLACK_BRUSH:
        o->kind = GDI_BRUSH;
        o->colour = 0;
        break;
      case NULL_BRUSH:
        o->kind = GDI_BRUSH;
        o->null = true;
        break;
      case WHITE_PEN:
        o->kind = GDI_PEN;
        o->colour = RGB(255, 255, 255);
        break;
      case BLACK_PEN:
        o->kind = GDI_PEN;
        o->colour = 0;
        break;
      case NULL_PEN:
        o->kind = GDI_PEN;
        o->null = true;
        break;
      // The system font is the default GUI font made bold, so the two share face and pixel size.
      case SYSTEM_FONT: {
        o->kind = GDI_FONT;
        o->font = DefaultGuiFont();
        o->font.setBold(true);
        break;
      }
      case DEFAULT_GUI_FONT:
        o->kind = GDI_FONT;
        o->font = DefaultGuiFont();
        break;
      // An index in range that has no object here gives null; its table slot stays empty.
      default:
        delete o;
        return nullptr;
    }
    table[which] = o;
  }
  return table[which];
}

// QRect's right and bottom are the last pixels inside, hence <=. An empty clip has right below
// left, so no point passes.
inline bool InClip(const cDeviceContext* dc, int x, int y) {
  return x >= dc->clip.left() && x <= dc->clip.right() && y >= dc->clip.top() &&
         y <= dc->clip.bottom();
}

// Division that rounds down, where C++ rounds towards zero: -7 / 2 gives q = -3 with remainder -1,
// the signs differ, and the result is -4. Without this, units on both sides of zero would fall on
// the same pixel. b must not be zero, which the extent setters see to.
int FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}

// Whether the context's units are not the picture's pixels (SetMapMode and the origin).
inline bool Mapped(const cDeviceContext* dc) {
  return dc->scaled || dc->viewportOrgX != 0 || dc->viewportOrgY != 0;
}
// The pixel of a point in the context's units.
inline int DevX(const cDeviceContext* dc, int x) {
  // With a window extent of 32 and a viewport extent of 48, x = 5 gives 240 / 32, rounded down to
  // 7, and then the origin is added. The product is taken in long long because two large ints
  // could overflow.
  return dc->viewportOrgX +
         (dc->scaled ? FloorDiv(static_cast<long long>(x) * dc->viewportExtX, dc->windowExtX) : x);
}
inline int DevY(const cDeviceContext* dc, int y) {
  return dc->viewportOrgY +
         (dc->scaled ? FloorDiv(static_cast<long long>(y) * dc->viewportExtY, dc->windowExtY) : y);
}
// The exact ratio for the painter and for font sizes, while DevX rounds to whole pixels.
inline double ScaleX(const cDeviceContext* dc) {
  return dc->scaled ? static_cast<double>(dc->viewportExtX) / dc->windowExtX : 1.0;
}
inline double ScaleY(const cDeviceContext* dc) {
  return dc->scaled ? static_cast<double>(dc->viewportExtY) / dc->windowExtY : 1.0;
}
// The painter transform from the context's units to pixels.
QTransform TransformOf(const cDeviceContext* dc) {
  // The same mapping as DevX and DevY without the rounding: scale first, then shift by the origin
  // in pixels.
  return QTransform(ScaleX(dc), 0, 0, ScaleY(dc), dc->viewportOrgX, dc->viewportOrgY);
}
// A font as it shows at the context's scale (for the vector picture, which records pixels).
QFont ScaledFont(const cDeviceContext* dc, QFont font) {
  // A font sized in points reports a pixel size of -1 and is left alone. The vertical scale
  // decides: 11 pixels at 48/32 is 16.5, which rounds to 17, and the result never drops below 1.
  if (dc->scaled && font.pixelSize() > 0)
    font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * ScaleY(dc) + 0.5)));
  return font;
}

// Writes one pixel through the raster operation. The clip is tested here, so callers may pass
// points outside the picture.
inline void Plot(cDeviceContext* dc, int x, int y, QRgb colour) {
  if (!dc->bits || !InClip(dc, x, y)) return;
  QRgb& pixel = dc->bits[static_cast<ptrdiff_t>(y) * dc->stride + x];
  switch (dc->rop) {
    case R2_NOT:
      // Inverts the colour and keeps the pixel opaque: 0xFF102030 becomes 0xFFEFDFCF. The pen's
      // colour plays no part, and drawing the same pixel again restores it.
      pixel = (~pixel & 0x00FFFFFF) | 0xFF000000;
      break;
    case R2_BLACK:
      pixel = 0xFF000000;
      break;
    case R2_WHITE:
      pixel = 0xFFFFFFFF;
      break;
    default:
      pixel = colour;
      break;
  }
}

// Gathers the changed pixels of this context, cut to the clip; FreeContext hands them to
// NoteDrawn. Code that writes to bits directly has to call this, or the change goes unreported.
void Touch(cDeviceContext* dc, const QRect& r) {
  dc->touched |= (r & dc->clip);
}

// Fills with a plain colour, bypassing the raster operation in Plot. Cutting r to the clip first
// keeps the row pointers below inside the picture.
void FillImageRect(cDeviceContext* dc, QRect r, QRgb colour) {
  r &= dc->clip;
  if (r.isEmpty() || !dc->bits) return;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    QRgb* line = dc->bits + static_cast<ptrdiff_t>(y) * dc->stride;
    // std::fill stops before its end pointer while QRect's right is inclusive, hence the + 1.
    std::fill(line + r.left(), line + r.right() + 1, colour);
  }
  Touch(dc, r);
}

// Bresenham from (x0, y0) towards (x1, y1), leaving out the end point.
void DrawSegment(cDeviceContext* dc, int x0, int y0, int x1, int y1, QRgb colour, int width) {
  // dx is kept positive and dy negative, so one error term serves all directions. From (0,0) to
  // (4,2), dx = 4, dy = -2 and err starts at 2; the pixels are (0,0), (1,1), (2,1) and (3,2).
  // Equal start and end points plot nothing.
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  const int half = (width - 1) / 2;
  while (x != x1 || y != y1) {
    if (width <= 1) {
      Plot(dc, x, y, colour);
    } else {
      // A wide pen stamps a square at each step: width 3 gives half = 1 and covers x - 1 to x + 1.
      for (int i = 0; i < width; ++i)
        for (int j = 0; j < width; ++j) Plot(dc, x - half + i, y - half + j, colour);
    }
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  Touch(dc, QRect(QPoint(std::min(x0, x1) - half, std::min(y0, y1) - half),
                  QPoint(std::max(x0, x1) + half, std::max(y0, y1) + half)));
}

// The painter is made at the first text call and kept until FreeContext. Its clip is set once
// here, so a caller that changes the clip or the transform must wrap that in save and restore.
QPainter* PainterOf(cDeviceContext* dc) {
  if (!dc->painter) {
    dc->painter = std::make_unique<QPainter>(dc->image);
    dc->painter->setClipRect(dc->clip);
  }
  return dc->painter.get();
}

QFont FontOf(const cDeviceContext* dc) {
  return IsUsable(dc->font) ? dc->font->font : DefaultGuiFont();
}

// The lines DrawText shows: hard breaks always (unless single-line), and with DT_WORDBREAK
// breaks between words so that a line fits `width`; a word wider than that stays whole.
QStringList LayoutLines(const QString& text, const QFont& font, int width, UINT format) {
  QStringList paragraphs;
  if (format & DT_SINGLELINE) {
    paragraphs << text;
  } else {
    QString t = text;
    // The pair has to go first: were '\r' replaced before it, "\r\n" would become two breaks and
    // show an extra blank line.
    t.replace("\r\n", "\n").replace('\r', '\n');
    paragraphs = t.split('\n');
  }
  if (!(format & DT_WORDBREAK)) return paragraphs;
  QStringList lines;
  for (const QString& para : paragraphs) {
    const QStringList words = para.split(' ');
    QString line;
    for (const QString& word : words) {
      const QString candidate = line.isEmpty() ? word : line + ' ' + word;
      // If "one two" measures 40 and "one two three" 70, a width of 50 emits "one two" and starts
      // the next line with "three". The isEmpty test lets the first word in whatever its width, so
      // no blank line precedes an overlong word.
      if (!line.isEmpty() && TextWidth(font, candidate) > width) {
        lines << line;
        line = word;
      } else {
        line = candidate;
      }
    }
    // Flushes the last line of the paragraph. An empty paragraph also adds its empty line here, so
    // blank lines keep their height.
    lines << line;
  }
  return lines;
}

}  // namespace

bool IsUsableGdi(HGDIOBJ object) {
  return IsUsable(object);
}

// A COLORREF has red in its lowest byte, a QRgb has it above green and blue, and qRgb sets full
// alpha: 0x000000FF becomes 0xFFFF0000.
QRgb ToQRgb(COLORREF c) {
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
COLORREF FromQRgb(QRgb c) {
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

QFont DefaultGuiFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  // A size in pixels rather than points keeps text the same height whatever the screen's
  // resolution.
  f.setPixelSize(11);
  return f;
}

// Paints straight into the window's picture without a context, so nothing is added to a touched
// region. A missing brush, a null brush or an object of another kind leaves the pixels as they
// are.
void EraseWithClassBrush(HWND hwnd, const QRegion& region) {
  if (!IsLiveWindow(hwnd)) return;
  HBRUSH brush = hwnd->cls->background;
  if (!IsUsable(brush) || brush->kind != GDI_BRUSH || brush->null) return;
  const QRgb colour = ToQRgb(brush->colour);
  QImage& image = hwnd->image;
  if (image.isNull()) return;
  auto* bits = reinterpret_cast<QRgb*>(image.bits());
  const int stride = static_cast<int>(image.bytesPerLine() / 4);
  for (const QRect& r0 : region) {
    // The region may reach beyond the picture, and the fill below does no bounds check of its own.
    const QRect r = r0 & image.rect();
    if (r.isEmpty()) continue;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      QRgb* line = bits + static_cast<ptrdiff_t>(y) * stride;
      std::fill(line + r.left(), line + r.right() + 1, colour);
    }
  }
}

int TestGdiObjectCount() {
  return static_cast<int>(LiveObjects().size());
}

// ---- contexts ----------------------------------------------------------------------------

namespace {
// Callers must have checked that hwnd is live. bits and stride are read once here, so the window's
// picture must keep its memory for as long as the context exists. Without a picture bits is null,
// which the drawing functions test for.
HDC MakeContext(HWND hwnd, const QRegion& area) {
  auto* dc = new cDeviceContext;
  dc->window = hwnd;
  dc->image = &hwnd->image;
  dc->bits = hwnd->image.isNull() ? nullptr : reinterpret_cast<QRgb*>(hwnd->image.bits());
  dc->stride = static_cast<int>(hwnd->image.bytesPerLine() / 4);
  dc->area = area & QRegion(QRect(QPoint(0, 0), hwnd->size));
  // The clip is the bounding box of the area, so with several separate invalid rectangles the gaps
  // between them can be drawn on too.
  dc->clip = dc->area.boundingRect();
  dc->pen = Stock(BLACK_PEN);
  dc->brush = Stock(WHITE_BRUSH);
  dc->font = Stock(DEFAULT_GUI_FONT);
  dc->svg = SvgRecords(hwnd);
  LiveContexts().insert(dc);
  return dc;
}

void FreeContext(HDC dc) {
  if (!LiveContexts().count(dc)) return;
  LiveContexts().erase(dc);
  // The painter has to finish with the picture before the drawing is reported on the next line.
  dc->painter.reset();
  // The window may have been destroyed while the context was open, in which case there is nobody
  // to notify.
  if (IsLiveWindow(dc->window) && !dc->touched.isEmpty()) NoteDrawn(dc->window, dc->touched);
  delete dc;
}
}  // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  if (!IsLiveWindow(hwnd) || !ps) return nullptr;
  // Copied before ClearInvalid, which would otherwise leave nothing to paint.
  QRegion area = InvalidRegion(hwnd);
  ClearInvalid(hwnd);
  HDC dc = MakeContext(hwnd, area);
  ps->hdc = dc;
  const QRect b = dc->clip;
  // RECT excludes its right and bottom edges, QRect includes them: a clip of columns 0 to 9 gives
  // right = 10.
  ps->rcPaint = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  ps->fErase = FALSE;
  if (hwnd->erasepending) {
    // Cleared before the message is sent, so that a BeginPaint made from within the handler does
    // not send it again.
    hwnd->erasepending = false;
    // A handler that returns zero has not erased, and fErase then tells the caller to do so.
    ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    // EraseWithClassBrush does not record what it fills, so the whole clip is marked as changed.
    dc->touched |= dc->clip;
  }
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  // FreeContext ignores a handle that is no longer registered, so a second call with the same ps
  // frees nothing more and still returns TRUE.
  FreeContext(ps->hdc);
  return TRUE;
}

// Covers the whole window and, unlike BeginPaint, leaves the invalid region and the pending erase
// alone. What is drawn gets reported when the context is released.
HDC GetDC(HWND hwnd) {
  if (!IsLiveWindow(hwnd)) return nullptr;
  return MakeContext(hwnd, QRegion(QRect(QPoint(0, 0), hwnd->size)));
}

int ReleaseDC(HWND, HDC hdc) {
  if (!LiveContexts().count(hdc)) return 0;
  FreeContext(hdc);
  return 1;
}

namespace {
// The lookup comes before dc->window is read, so a released handle is refused by its address
// alone. A context whose window is gone is refused for drawing too, though ReleaseDC can still
// free it.
bool Usable(HDC dc) {
  return dc && LiveContexts().count(dc) && IsLiveWindow(dc->window);
}
}  // namespace

int SetMapMode(HDC hdc, int mode) {
  if (!Usable(hdc)) return 0;
  const int old = hdc->scaled ? MM_ANISOTROPIC : MM_TEXT;
  // Modes other than MM_ANISOTROPIC are treated as MM_TEXT. Leaving the scaled mode resets the
  // extents to 1 but keeps the viewport origin.
  hdc->scaled = mode == MM_ANISOTROPIC;
  if (!hdc->scaled) hdc->windowExtX = hdc->windowExtY = hdc->viewportExtX = hdc->viewportExtY = 1;
  return old;
}

BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* previous) {
  // Extents can be set only after SetMapMode has switched scaling on. Zero is refused because DevX
  // and DevY divide by these values.
  if (!Usable(hdc) || !hdc->scaled || x == 0 || y == 0) return FALSE;
  if (previous) *previous = SIZE{hdc->windowExtX, hdc->windowExtY};
  hdc->windowExtX = x;
  hdc->windowExtY = y;
  return TRUE;
}

BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* previous) {
  if (!Usable(hdc) || !hdc->scaled || x == 0 || y == 0) return FALSE;
  if (previous) *previous = SIZE{hdc->viewportExtX, hdc->viewportExtY};
  hdc->viewportExtX = x;
  hdc->viewportExtY = y;
  return TRUE;
}

// The origin is in pixels and applies in both modes, so it can move unscaled drawing as well.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous) {
  if (!Usable(hdc)) return FALSE;
  if (previous) *previous = POINT{hdc->viewportOrgX, hdc->viewportOrgY};
  hdc->viewportOrgX = x;
  hdc->viewportOrgY = y;
  return TRUE;
}

// Plot alone reads the mode, so it bears on lines and SetPixel; fills, text and icons write their
// colours directly. A mode Plot has no case for acts as a plain copy.
int SetROP2(HDC hdc, int mode) {
  if (!Usable(hdc)) return 0;
  const int old = hdc->rop;
  hdc->rop = mode;
  return old;
}

int SetBkMode(HDC hdc, int mode) {
  if (!Usable(hdc)) return 0;
  const int old = hdc->bkMode;
  hdc->bkMode = mode;
  return old;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  if (!Usable(hdc)) return 0;
  const COLORREF old = hdc->bkColour;
  hdc->bkColour = colour;
  return old;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  if (!Usable(hdc)) return 0;
  const COLORREF old = hdc->textColour;
  hdc->textColour = colour;
  return old;
}

// ---- objects -----------------------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF colour) {
  auto* o = new cGdiObject{GDI_PEN};
  o->colour = colour & 0xFFFFFF;
  // A width of 0 or less becomes one pixel.
  o->width = std::max(1, width);
  // PS_NULL is the one style that is looked at; the others give a solid line.
  o->null = style == PS_NULL;
  LiveObjects().insert(o);
  return o;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto* o = new cGdiObject{GDI_BRUSH};
  o->colour = colour & 0xFFFFFF;
  LiveObjects().insert(o);
  return o;
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return nullptr;
  // Qt needs its application object before fonts can be used.
  EnsureApplication();
  auto* o = new cGdiObject{GDI_FONT};
  QFont f = DefaultGuiFont();
  // One byte longer than the field and zeroed, so a name that fills all of lfFaceName still ends
  // in a zero.
  char face[LF_FACESIZE + 1] = {};
  std::copy(lf->lfFaceName, lf->lfFaceName + LF_FACESIZE, face);
  const QString name = FromAnsi(face);
  // Faces of another system are not looked for; the sans font stands in for them.
  if (!name.isEmpty() && name != "MS Sans Serif" && name != "System" && name != "MS Shell Dlg")
    f.setFamily(name);
  // A negative height is the character height and is used directly: -13 gives 13 pixels. A
  // positive one is the cell height with its leading, reduced by 6/7: 14 gives 12. Zero keeps the
  // default size.
  if (lf->lfHeight < 0) f.setPixelSize(std::clamp(-lf->lfHeight, 1, 400));
  if (lf->lfHeight > 0) f.setPixelSize(std::clamp(lf->lfHeight * 6 / 7, 1, 400));
  // A weight of 0 means no preference and leaves the default.
  if (lf->lfWeight > 0)
    f.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(lf->lfWeight, 100, 900)));
  f.setItalic(lf->lfItalic != 0);
  f.setUnderline(lf->lfUnderline != 0);
  f.setStrikeOut(lf->lfStrikeOut != 0);
  o->font = f;
  LiveObjects().insert(o);
  return o;
}

HGDIOBJ GetStockObject(int which) {
  return Stock(which);
}

// The object's kind picks the slot, and the previous object is returned so that the caller can
// select it back. The context does not own what is selected; freeing it stays with the caller.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  if (!Usable(hdc) || !IsUsable(object)) return nullptr;
  HGDIOBJ* slot = object->kind == GDI_PEN     ? &hdc->pen
                  : object->kind == GDI_BRUSH ? &hdc->brush
                                              : &hdc->font;
  HGDIOBJ old = *slot;
  *slot = object;
  return old;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (!object || !LiveObjects().count(object)) return FALSE;  // stock objects are not in it
  // An object still selected somewhere is taken out first, so no context keeps a freed one.
  for (HDC dc : LiveContexts()) {
    if (dc->pen == object) dc->pen = Stock(BLACK_PEN);
    if (dc->brush == object) dc->brush = Stock(WHITE_BRUSH);
    if (dc->font == object) dc->font = Stock(DEFAULT_GUI_FONT);
  }
  LiveObjects().erase(object);
  delete object;
  return TRUE;
}

// ---- lines and areas ---------------------------------------------------------------------

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
  if (!Usable(hdc)) return FALSE;
  if (previous) *previous = POINT{hdc->x, hdc->y};
  if (hdc->svg) SvgBreakLine();
  // The position is kept in the context's units, and LineTo maps it when it draws. A mapping
  // changed in between therefore moves the start point as well.
  hdc->x = x;
  hdc->y = y;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  if (!Usable(hdc)) return FALSE;
  HPEN pen = IsUsable(hdc->pen) ? hdc->pen : Stock(BLACK_PEN);
  // Since the end point is left out, the next LineTo draws it as its start. With R2_NOT a joint
  // drawn by both one-pixel segments would be inverted back.
  const int x0 = DevX(hdc, hdc->x), y0 = DevY(hdc, hdc->y), x1 = DevX(hdc, x), y1 = DevY(hdc, y);
  if (!pen->null && hdc->svg)
    SvgLine(x0, y0, x1, y1, pen->colour, pen->width);
  else if (!pen->null)
    DrawSegment(hdc, x0, y0, x1, y1, ToQRgb(pen->colour), pen->width);
  // The position moves on even with a null pen, so later segments start in the right place.
  hdc->x = x;
  hdc->y = y;
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  if (!Usable(hdc)) return FALSE;
  // Corners may come in any order; they are sorted in the context's units before mapping.
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  left = DevX(hdc, left);
  right = DevX(hdc, right);
  top = DevY(hdc, top);
  bottom = DevY(hdc, bottom);
  // A rectangle that shrinks to nothing at this scale still counts as a success.
  if (right - left < 1 || bottom - top < 1) return TRUE;
  HPEN pen = IsUsable(hdc->pen) ? hdc->pen : Stock(BLACK_PEN);
  HBRUSH brush = IsUsable(hdc->brush) ? hdc->brush : Stock(WHITE_BRUSH);
  const QRect outer(QPoint(left, top), QPoint(right - 1, bottom - 1));
  if (hdc->svg) {
    SvgRectangle(outer, brush->null ? nullptr : &brush->colour, pen->null ? nullptr : &pen->colour);
    return TRUE;
  }
  if (!brush->null) {
    // With a pen the brush stays inside the frame: corners (0,0) and (10,10) give a frame on
    // pixels 0 and 9 and a fill from 1 to 8. With a null pen the brush covers the frame's pixels
    // too.
    FillImageRect(hdc, pen->null ? outer : outer.adjusted(1, 1, -1, -1), ToQRgb(brush->colour));
  }
  if (!pen->null) {
    const QRgb c = ToQRgb(pen->colour);
    FillImageRect(hdc, QRect(outer.left(), outer.top(), outer.width(), 1), c);
    FillImageRect(hdc, QRect(outer.left(), outer.bottom(), outer.width(), 1), c);
    FillImageRect(hdc, QRect(outer.left(), outer.top(), 1, outer.height()), c);
    FillImageRect(hdc, QRect(outer.right(), outer.top(), 1, outer.height()), c);
  }
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!Usable(hdc) || !rect || !IsUsable(brush) || brush->null) return 0;
  const int left = DevX(hdc, rect->left), top = DevY(hdc, rect->top);
  const int right = DevX(hdc, rect->right), bottom = DevY(hdc, rect->bottom);
  // Unlike Rectangle, reversed corners are not swapped here: they count as empty, draw nothing and
  // report success.
  if (right <= left || bottom <= top) return 1;
  const QRect area(QPoint(left, top), QPoint(right - 1, bottom - 1));
  if (hdc->svg)
    SvgRectangle(area, &brush->colour, nullptr);
  else
    FillImageRect(hdc, area, ToQRgb(brush->colour));
  return 1;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
  if (!Usable(hdc) || !hdc->bits) return static_cast<COLORREF>(-1);
  x = DevX(hdc, x);
  y = DevY(hdc, y);
  // RGB leaves the top byte at zero, so the -1 returned here cannot be mistaken for a colour it
  // made.
  if (!InClip(hdc, x, y)) return static_cast<COLORREF>(-1);
  Plot(hdc, x, y, ToQRgb(colour));
  Touch(hdc, QRect(x, y, 1, 1));
  return colour;
}

// ---- text --------------------------------------------------------------------------------

int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format) {
  if (!Usable(hdc) || !text || !rect) return 0;
  QString s = FromAnsi(text, count);
  // Done before the layout, so that widths are measured on the text as shown.
  if (!(format & DT_NOPREFIX)) s = WithoutMnemonics(s);
  const QFont font = FontOf(hdc);
  const QFontMetrics& fm = MetricsOf(font);
  const int width = rect->right - rect->left;
  // Splitting an empty string would give one empty line; the explicit empty list makes the height
  // 0.
  const QStringList lines = s.isEmpty() ? QStringList() : LayoutLines(s, font, width, format);
  const int lineHeight = fm.height();
  const int height = lineHeight * static_cast<int>(lines.size());
  // Measures without drawing. The incoming rectangle sets the wrapping width, then takes the size
  // of the result: left = 10 with a widest line of 42 gives right = 52.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, TextWidth(font, line));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  if (!hdc->svg && !hdc->bits) return height;  // a window without a picture, not recorded
  // From here on a null p means that the text is recorded rather than painted.
  QPainter* p = hdc->svg ? nullptr : PainterOf(hdc);
  const bool mapped = Mapped(hdc);
  // Laid out in the context's units; a mapped context shows the same lines scaled.
  const QRect box =
      mapped ? QRect(QPoint(DevX(hdc, rect->left), DevY(hdc, rect->top)),
                     QPoint(DevX(hdc, rect->right) - 1, DevY(hdc, rect->bottom) - 1))
             : QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
  if (p) {
    p->save();
    // The box is in pixels, so the clip must be set before the transform below; set afterwards, it
    // would be scaled a second time.
    p->setClipRect(box & hdc->clip);
    if (mapped) p->setTransform(TransformOf(hdc));
    p->setFont(font);
    p->setPen(QColor(ToQRgb(hdc->textColour)));
  }
  int top = rect->top;
  // Vertical alignment applies to single-line text only. In a rectangle 20 high, a line of 13 is
  // centred 3 below the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_BOTTOM)
      top = rect->bottom - lineHeight;
    else if (format & DT_VCENTER)
      top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  }
  // Left-aligned text without a background needs no width, so the measuring is skipped and w stays
  // 0 unused.
  const bool measure = (format & (DT_CENTER | DT_RIGHT)) || hdc->bkMode == OPAQUE;
  for (const QString& line : lines) {
    const int w = measure ? TextWidth(font, line) : 0;
    int x = rect->left;
    // A line of 40 in a width of 100 starts 30 from the left; one of 140 starts 20 before it, and
    // the clip cuts both ends.
    if (format & DT_CENTER)
      x = rect->left + (width - w) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - w;
    if (!p) {
      const QRect back(QPoint(DevX(hdc, x), DevY(hdc, top)),
                       QPoint(DevX(hdc, x + w) - 1, DevY(hdc, top + lineHeight) - 1));
      // The recording has no transform, so its positions are mapped by hand, while the painter
      // below takes the context's units.
      if (hdc->bkMode == OPAQUE) SvgRectangle(back, &hdc->bkColour, nullptr);
      SvgText(DevX(hdc, x), DevY(hdc, top + fm.ascent()), line, ScaledFont(hdc, font),
              hdc->textColour);
    } else {
      if (hdc->bkMode == OPAQUE)
        p->fillRect(QRect(x, top, w, lineHeight), QColor(ToQRgb(hdc->bkColour)));
      // Qt places text by its baseline, hence the ascent added to the top of the line.
      p->drawText(x, top + fm.ascent(), line);
    }
    top += lineHeight;
  }
  // The painter is shared by later calls, which must not inherit this clip or transform.
  if (p) p->restore();
  Touch(hdc, box);
  return height;
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) {
  if (!Usable(hdc) || !text) return FALSE;
  const QString s = FromAnsi(text, count);
  const QFont font = FontOf(hdc);
  const QFontMetrics& fm = MetricsOf(font);
  const int w = TextWidth(font, s);
  const QRect device(QPoint(DevX(hdc, x), DevY(hdc, y)),
                     QPoint(DevX(hdc, x + w) - 1, DevY(hdc, y + fm.height()) - 1));
  if (hdc->svg) {
    if (hdc->bkMode == OPAQUE) SvgRectangle(device, &hdc->bkColour, nullptr);
    SvgText(device.left(), DevY(hdc, y + fm.ascent()), s, ScaledFont(hdc, font), hdc->textColour);
    return TRUE;
  }
  if (!hdc->bits) return TRUE;  // a window without a picture, not recorded
  QPainter* p = PainterOf(hdc);
  const bool mapped = Mapped(hdc);
  // Only the transform needs undoing: font and pen are set anew by each text call, and the clip is
  // not changed here.
  if (mapped) {
    p->save();
    p->setTransform(TransformOf(hdc));
  }
  p->setFont(font);
  p->setPen(QColor(ToQRgb(hdc->textColour)));
  if (hdc->bkMode == OPAQUE)
    p->fillRect(QRect(x, y, w, fm.height()), QColor(ToQRgb(hdc->bkColour)));
  p->drawText(x, y + fm.ascent(), s);
  if (mapped) p->restore();
  Touch(hdc, device);
  return TRUE;
}

// The size is in the context's units whatever the mapping, and needs only the font, so it also
// works for a window without a picture.
BOOL GetTextExtentPoint(HDC hdc, const char* text, int count, SIZE* size) {
  if (!Usable(hdc) || !text || !size) return FALSE;
  const QFont font = FontOf(hdc);
  *size = SIZE{TextWidth(font, FromAnsi(text, count)), MetricsOf(font).height()};
  return TRUE;
}

int GetDeviceCaps(HDC, int index) {
  return index == BITSPIXEL ? 32 : 0;
}

// ---- icons -------------------------------------------------------------------------------

namespace {
// Turns rows of characters into pixels through the palette. Characters without an entry, short
// rows and missing rows stay transparent; if a key occurs twice, the later entry wins.
QImage PictureOf(const cIconResource& r) {
  QImage image(r.width, r.height, QImage::Format_ARGB32);
  // A new QImage has undefined contents, and the loops do not write every pixel.
  image.fill(0);
  for (int y = 0; y < r.height && r.rows[y]; ++y) {
    const char* row = r.rows[y];
    for (int x = 0; x < r.width && row[x]; ++x) {
      for (int i = 0; i < r.paletteSize; ++i) {
        if (r.palette[i].key == row[x]) image.setPixel(x, y, ToQRgb(r.palette[i].colour));
      }
    }
  }
  return image;
}

// The platform's own application icon: a small grey window with a blue title bar.
QImage ApplicationPicture() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(0);
  QPainter p(&image);
  p.fillRect(3, 5, 26, 22, QColor(0xC0, 0xC0, 0xC0));
  p.fillRect(3, 5, 26, 5, QColor(0, 0, 0x80));
  p.setPen(Qt::black);
  // A one-pixel outline covers one more pixel than the size given, so 25 by 21 frames exactly the
  // 26 by 22 filled above.
  p.drawRect(3, 5, 25, 21);
  return image;
}
}  // namespace

// Icons are cached by instance and name, so repeated calls return the same handle, which stays
// valid for the whole run. The instance is part of the key because two of them can use one name
// for different pictures.
HICON LoadIcon(HINSTANCE instance, const char* name) {
  if (!name) return nullptr;
  static auto* loadedIcons = new std::map<std::pair<HINSTANCE, std::string>, HICON>;
  auto& loaded = *loadedIcons;
  const auto key = std::make_pair(instance, std::string(name));
  if (auto it = loaded.find(key); it != loaded.end()) return it->second;
  QImage picture;
  if (std::string(name) == IDI_APPLICATION) {
    picture = ApplicationPicture();
  } else if (instance) {
    for (int i = 0; i < instance->iconCount; ++i) {
      if (std::string(instance->icons[i].name) == name) picture = PictureOf(instance->icons[i]);
    }
  }
  // A name that is not found is not cached, so a later call searches again.
  if (picture.isNull()) return nullptr;
  auto* icon = new cIconImage{picture};
  loaded[key] = icon;
  return icon;
}

// One shared object answers for any name, so handles of different cursors compare equal.
HCURSOR LoadCursor(HINSTANCE, const char* name) {
  static cIconImage arrow;
  return name ? &arrow : nullptr;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  if (!Usable(hdc) || !icon || icon->image.isNull()) return FALSE;
  if (hdc->svg) {
    SvgIcon(DevX(hdc, x), DevY(hdc, y), icon);
    return TRUE;
  }
  if (!hdc->bits) return TRUE;  // a window without a picture, not recorded
  const QImage& pic = icon->image;
  if (hdc->scaled) {
    // Each pixel takes the icon's pixel under its centre: sharp, and cheap for many small icons.
    const QRect device(QPoint(DevX(hdc, x), DevY(hdc, y)),
                       QPoint(DevX(hdc, x + pic.width()) - 1, DevY(hdc, y + pic.height()) - 1));
    if (device.isEmpty()) return TRUE;
    for (int j = 0; j < device.height(); ++j) {
      // Samples at the middle of the target row, in whole numbers. An icon 32 high drawn 16 high
      // takes row 1 for j = 0 and row 31 for j = 15; drawn 64 high, rows 0 and 1 both take row 0.
      const int sy = std::min(pic.height() - 1, (2 * j + 1) * pic.height() / (2 * device.height()));
      const auto* src = reinterpret_cast<const QRgb*>(pic.constScanLine(sy));
      for (int i = 0; i < device.width(); ++i) {
        const int sx = std::min(pic.width() - 1, (2 * i + 1) * pic.width() / (2 * device.width()));
        const int dx = device.left() + i, dy = device.top() + j;
        // There is no blending: a pixel with zero alpha is skipped and any other is written fully
        // opaque.
        if (qAlpha(src[sx]) == 0 || !InClip(hdc, dx, dy)) continue;
        hdc->bits[static_cast<ptrdiff_t>(dy) * hdc->stride + dx] = src[sx] | 0xFF000000;
      }
    }
    Touch(hdc, device);
    return TRUE;
  }
  // With scaling handled above, this mapping adds just the viewport origin, and the icon is copied
  // pixel for pixel.
  x = DevX(hdc, x);
  y = DevY(hdc, y);
  for (int j = 0; j < pic.height(); ++j) {
    const auto* src = reinterpret_cast<const QRgb*>(pic.constScanLine(j));
    for (int i = 0; i < pic.width(); ++i) {
      if (qAlpha(src[i]) == 0 || !InClip(hdc, x + i, y + j)) continue;
      hdc->bits[static_cast<ptrdiff_t>(y + j) * hdc->stride + x + i] = src[i] | 0xFF000000;
    }
  }
  Touch(hdc, QRect(x, y, pic.width(), pic.height()));
  return TRUE;
}
