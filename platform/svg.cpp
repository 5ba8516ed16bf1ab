// Vector pictures: the drawing of chosen windows written as SVG shapes, so that a picture
// made from the windows' own painting scales and its texts stay text. Coordinates follow the
// pixel rules of gdi.cpp: a one-pixel stroke runs through pixel centres (x + 0.5), a filled
// rectangle covers whole pixels, so the vector picture lands on the same pixels as the raster one.
#include <QBuffer>
#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/internal.h"

namespace {

struct cSvgRecorder {
  bool active = false;
  HWND root = nullptr;
  HWND window = nullptr;  // the window being recorded; nullptr between windows
  int width = 0, height = 0;
  std::string out;
  std::string defs;                          // one picture per icon, used by reference
  std::map<const cIconImage*, int> iconIds;  // icon -> its number in defs
  std::vector<QPoint> stroke;                // the open polyline, pixel coordinates
  COLORREF strokeColour = 0;
  int strokeWidth = 1;
  bool textOpen = false;  // a <text> element takes the next texts as further <tspan>s
  QFont textFont;         // the font of the last text, and its attributes
  bool textFontKnown = false;
  std::string textFontAttributes;
  std::map<const cIconImage*, std::string> iconShapes;  // an icon's rectangle after its place
  QFont font;  // the picture's font, named once on its root
};

cSvgRecorder& Recorder() {
  static auto* recorder = new cSvgRecorder;  // never destroyed: outlives every static user
  return *recorder;
}

void PutInt(std::string& out, int v) {
  out += std::to_string(v);
}

// A pixel centre: v + 0.5, as "%.1f" writes it.
void PutCentre(std::string& out, int v) {
  if (v < 0) {
    out += '-';
    PutInt(out, -(v + 1));
  } else {
    PutInt(out, v);
  }
  out += ".5";
}

void PutColour(std::string& out, COLORREF c) {
  static const char digits[] = "0123456789abcdef";
  const unsigned parts[] = {static_cast<unsigned>(GetRValue(c)),
                            static_cast<unsigned>(GetGValue(c)),
                            static_cast<unsigned>(GetBValue(c))};
  out += '#';
  for (unsigned part : parts) {
    out += digits[(part >> 4) & 15];
    out += digits[part & 15];
  }
}

// Text for XML in UTF-8: markup characters as references, characters XML cannot hold as U+FFFD.
void PutXmlText(std::string& out, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t u = text[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      u = QChar::surrogateToUcs4(static_cast<char16_t>(u), text[++i].unicode());
    else if (QChar::isSurrogate(u) || (u < 0x20 && u != '\t' && u != '\n' && u != '\r'))
      u = 0xFFFD;
    switch (u) {
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '&':
        out += "&amp;";
        continue;
      case '"':
        out += "&quot;";
        continue;
      default:
        break;
    }
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (u >> 18));
      out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
}

void CloseText() {
  cSvgRecorder& r = Recorder();
  if (!r.textOpen) return;
  r.out += "</text>";
  r.textOpen = false;
}

// Ends the open polyline and the open text: what comes next is drawn over them.
void FlushStroke() {
  cSvgRecorder& r = Recorder();
  CloseText();
  if (r.stroke.size() < 2) {
    r.stroke.clear();
    return;
  }
  r.out += "<polyline points=\"";
  for (std::size_t i = 0; i < r.stroke.size(); ++i) {
    if (i) r.out += ' ';
    PutCentre(r.out, r.stroke[i].x());
    r.out += ',';
    PutCentre(r.out, r.stroke[i].y());
  }
  r.out += "\" fill=\"none\" stroke=\"";
  PutColour(r.out, r.strokeColour);
  r.out += '"';
  if (r.strokeWidth != 1) {
    r.out += " stroke-width=\"";
    PutInt(r.out, r.strokeWidth);
    r.out += '"';
  }
  r.out += "/>";
  r.stroke.clear();
}

}  // namespace

bool SvgRecords(HWND window) {
  const cSvgRecorder& r = Recorder();
  return r.active && r.window && r.window == window;
}

void SvgLine(int x0, int y0, int x1, int y1, COLORREF colour, int width) {
  cSvgRecorder& r = Recorder();
  const bool continues = r.stroke.size() >= 2 && r.stroke.back() == QPoint(x0, y0) &&
                         r.strokeColour == colour && r.strokeWidth == width;
  if (!continues) {
    FlushStroke();
    r.stroke.push_back(QPoint(x0, y0));
    r.strokeColour = colour;
    r.strokeWidth = width;
  }
  r.stroke.push_back(QPoint(x1, y1));
}

void SvgBreakLine() {
  FlushStroke();
}

void SvgRectangle(const QRect& outer, const COLORREF* fill, const COLORREF* frame) {
  if (!fill && !frame) return;
  FlushStroke();
  std::string& out = Recorder().out;
  out += "<rect x=\"";
  if (frame) {
    PutCentre(out, outer.left());
    out += "\" y=\"";
    PutCentre(out, outer.top());
    out += "\" width=\"";
    PutInt(out, outer.width() - 1);
    out += "\" height=\"";
    PutInt(out, outer.height() - 1);
  } else {
    PutInt(out, outer.left());
    out += "\" y=\"";
    PutInt(out, outer.top());
    out += "\" width=\"";
    PutInt(out, outer.width());
    out += "\" height=\"";
    PutInt(out, outer.height());
  }
  out += "\" fill=\"";
  if (fill)
    PutColour(out, *fill);
  else
    out += "none";
  out += '"';
  if (frame) {
    out += " stroke=\"";
    PutColour(out, *frame);
    out += '"';
  }
  out += "/>";
}

void SvgText(int x, int baseline, const QString& text, const QFont& font, COLORREF colour) {
  if (text.isEmpty()) return;
  cSvgRecorder& r = Recorder();
  // Texts drawn one after another share one <text> element, each line a <tspan>: a browser lays
  // out far fewer elements. Only what differs from the picture's font is named.
  if (!r.stroke.empty()) FlushStroke();
  if (!r.textOpen) {
    r.out += "<text>";
    r.textOpen = true;
  }
  std::string& out = r.out;
  out += "<tspan x=\"";
  PutInt(out, x);
  out += "\" y=\"";
  PutInt(out, baseline);
  out += '"';
  // The font's attributes are worked out once per font in a row of texts.
  if (!r.textFontKnown || !(font == r.textFont)) {
    r.textFont = font;
    r.textFontKnown = true;
    std::string& a = r.textFontAttributes;
    a.clear();
    if (font.family() != r.font.family()) {
      a += " font-family=\"";
      PutXmlText(a, font.family());
      a += '"';
    }
    const int size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSize();
    if (size != r.font.pixelSize()) {
      a += " font-size=\"";
      PutInt(a, size);
      a += '"';
    }
    if (font.weight() != QFont::Normal) {
      a += " font-weight=\"";
      PutInt(a, static_cast<int>(font.weight()));
      a += '"';
    }
    if (font.italic()) a += " font-style=\"italic\"";
    if (font.underline() || font.strikeOut())
      a +=
          font.underline() ? " text-decoration=\"underline\"" : " text-decoration=\"line-through\"";
  }
  out += r.textFontAttributes;
  if (colour != 0) {
    out += " fill=\"";
    PutColour(out, colour);
    out += '"';
  }
  out += '>';
  // Renderers fold runs of spaces in SVG text; a space after a space (or first) is a no-break
  // space, which they keep.
  bool spaced = true;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool space = text[i] == ' ';
    if (space && spaced) {
      PutXmlText(out, text.mid(start, i - start));
      out += "\xC2\xA0";
      start = i + 1;
    }
    spaced = space || text[i] == QChar(0xA0);
  }
  PutXmlText(out, start ? text.mid(start) : text);
  out += "</tspan>";
}

void SvgIcon(int x, int y, const cIconImage* icon) {
  if (!icon || icon->image.isNull()) return;
  FlushStroke();
  cSvgRecorder& r = Recorder();
  auto found = r.iconIds.find(icon);
  if (found == r.iconIds.end()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon->image.save(&buffer, "PNG");
    const int number = static_cast<int>(r.iconIds.size()) + 1;
    found = r.iconIds.emplace(icon, number).first;
    // A rectangle filled with the picture as a pattern costs a browser far less than a <use> of
    // it, which copies the picture for every row.
    r.defs += "<pattern id=\"kdm-icon-" + std::to_string(number) +
              "\" patternUnits=\"objectBoundingBox\" width=\"1\" height=\"1\"><image width=\"" +
              std::to_string(icon->image.width()) + "\" height=\"" +
              std::to_string(icon->image.height()) + "\" href=\"data:image/png;base64," +
              png.toBase64().toStdString() + "\"/></pattern>";
  }
  std::string& rest = r.iconShapes[icon];
  if (rest.empty())
    rest = "\" width=\"" + std::to_string(icon->image.width()) + "\" height=\"" +
           std::to_string(icon->image.height()) + "\" fill=\"url(#kdm-icon-" +
           std::to_string(found->second) + ")\"/>";
  r.out += "<rect x=\"";
  PutInt(r.out, x);
  r.out += "\" y=\"";
  PutInt(r.out, y);
  r.out += rest;
}

void BeginSvgPicture(HWND root, int width, int height) {
  cSvgRecorder& r = Recorder();
  r = cSvgRecorder{};
  r.active = true;
  r.root = root;
  r.font = DefaultGuiFont();
  r.width = std::max(0, width);
  r.height = std::max(0, height);
}

void BeginSvgWindow(HWND window, const std::string& open) {
  cSvgRecorder& r = Recorder();
  if (!r.active || !IsLiveWindow(window)) return;
  // The window's place in the root: its own place in each parent up to the root.
  QPoint at(0, 0);
  for (HWND w = window; w && w != r.root && IsLiveWindow(w); w = w->parent)
    at += w->geometry.topLeft();
  // The root's viewport is the whole picture, whatever the root's own size.
  RECT client{0, 0, r.width, r.height};
  if (window != r.root) GetClientRect(window, &client);
  r.window = window;
  r.out += open;
  r.out += "<svg x=\"" + std::to_string(at.x()) + "\" y=\"" + std::to_string(at.y()) +
           "\" width=\"" + std::to_string(client.right) + "\" height=\"" +
           std::to_string(client.bottom) + "\">";
}

void EndSvgWindow(const std::string& close) {
  cSvgRecorder& r = Recorder();
  if (!r.active || !r.window) return;
  FlushStroke();
  r.out += "</svg>";
  r.out += close;
  r.window = nullptr;
}

std::string TakeSvgShapes() {
  cSvgRecorder& r = Recorder();
  FlushStroke();
  std::string shapes;
  shapes.swap(r.out);
  return shapes;
}

std::string SvgPictureAttributes() {
  const cSvgRecorder& r = Recorder();
  std::string attributes = " font-family=\"";
  PutXmlText(attributes, r.font.family());
  attributes += "\" font-size=\"" + std::to_string(r.font.pixelSize()) + "\"";
  return attributes;
}

std::string SvgPictureDefs() {
  const cSvgRecorder& r = Recorder();
  return r.defs.empty() ? std::string() : "<defs>" + r.defs + "</defs>";
}

std::string EndSvgPicture() {
  cSvgRecorder& r = Recorder();
  if (!r.active) return std::string();
  if (r.window) EndSvgWindow(std::string());
  const std::string w = std::to_string(r.width), h = std::to_string(r.height);
  std::string picture = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" +
                        h + "\" viewBox=\"0 0 " + w + " " + h + "\" font-family=\"";
  PutXmlText(picture, r.font.family());
  picture += "\" font-size=\"" + std::to_string(r.font.pixelSize()) + "\">";
  if (!r.defs.empty()) picture += "<defs>" + r.defs + "</defs>";
  picture += r.out;
  picture += "</svg>";
  r = cSvgRecorder{};
  return picture;
}
