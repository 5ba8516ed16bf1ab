// The open and save file dialogs and the font dialog, on Qt's own dialogs, and their test side.
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <cstring>
#include <filesystem>

#include "platform/internal.h"
#include "platform/shell_support.h"

QWidget* OwnerWidget(HWND owner);

namespace {

std::function<std::optional<std::string>(const cTestFileDialog&)>& FileAnswer() {
  static std::function<std::optional<std::string>(const cTestFileDialog&)> answer;
  return answer;
}
std::function<bool(cTestFontDialog&)>& FontAnswer() {
  static std::function<bool(cTestFontDialog&)> answer;
  return answer;
}

std::vector<std::pair<std::string, std::string>> ParseFilters(const char* list) {
  std::vector<std::pair<std::string, std::string>> result;
  if (!list) return result;
  while (*list) {
    std::string name = list;
    list += name.size() + 1;
    std::string pattern = list;
    list += pattern.size() + 1;
    result.emplace_back(std::move(name), std::move(pattern));
    if (pattern.empty()) break;
  }
  return result;
}

// "*.KER" also as "*.ker", so that names in either case are listed on a case-sensitive system.
QString QtFilter(const std::pair<std::string, std::string>& filter) {
  QStringList patterns;
  for (const QString& p : QString::fromUtf8(filter.second.c_str()).split(';', Qt::SkipEmptyParts)) {
    for (const QString& v : {p, p.toUpper(), p.toLower()})
      if (!patterns.contains(v)) patterns << v;
  }
  return QString::fromUtf8(filter.first.c_str()) + " (" + patterns.join(' ') + ")";
}

std::string WithDefaultExtension(std::string path, const char* extension) {
  if (!extension || !*extension || path.empty()) return path;
  const std::string name = std::filesystem::path(path).filename().string();
  if (name.find('.') == std::string::npos) path += std::string(".") + extension;
  return path;
}

BOOL Deliver(OPENFILENAME* ofn, const std::string& path) {
  if (path.empty() || path.size() + 1 > ofn->nMaxFile) return FALSE;
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  return TRUE;
}

BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
  const auto filters = ParseFilters(ofn->lpstrFilter);
  if (FileAnswer()) {
    const cTestFileDialog shown{save, ofn->lpstrTitle ? ofn->lpstrTitle : "", filters,
                                ofn->lpstrDefExt ? ofn->lpstrDefExt : "", ofn->Flags};
    // The dialog stays open until it is cancelled or given a name its rules accept.
    for (int attempt = 0; attempt < 20; ++attempt) {
      std::optional<std::string> typed = FileAnswer()(shown);
      if (!typed) return FALSE;
      const std::string path = WithDefaultExtension(*typed, ofn->lpstrDefExt);
      std::error_code ec;
      const bool exists = std::filesystem::exists(path, ec);
      if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) && !exists) {
        MessageBox(ofn->hwndOwner,
                   (path + "\nFile not found.\nCheck the file name and try again.").c_str(),
                   shown.title.c_str(), MB_OK | MB_ICONWARNING);
        continue;
      }
      if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && exists &&
          MessageBox(ofn->hwndOwner,
                     (path + " already exists.\nDo you want to replace it?").c_str(),
                     shown.title.c_str(), MB_YESNO | MB_ICONWARNING) != IDYES) {
        continue;
      }
      return Deliver(ofn, path);
    }
    return FALSE;
  }
  EnsureApplication();
  QFileDialog dialog(OwnerWidget(ofn->hwndOwner), FromAnsi(ofn->lpstrTitle ? ofn->lpstrTitle : ""));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList names;
  for (const auto& f : filters) names << QtFilter(f);
  if (!names.isEmpty()) {
    dialog.setNameFilters(names);
    const int index = std::clamp<int>(static_cast<int>(ofn->nFilterIndex), 1, names.size()) - 1;
    dialog.selectNameFilter(names[index]);
  }
  if (ofn->lpstrDefExt) dialog.setDefaultSuffix(QString::fromUtf8(ofn->lpstrDefExt));
  if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir)
    dialog.setDirectory(QString::fromUtf8(ofn->lpstrInitialDir));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(ofn->Flags & OFN_OVERWRITEPROMPT));
  if (ofn->lpstrFile[0]) dialog.selectFile(QString::fromUtf8(ofn->lpstrFile));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return FALSE;
  return Deliver(ofn, dialog.selectedFiles().first().toUtf8().toStdString());
}

QFont FontFromLogFont(const LOGFONT& lf) {
  HFONT made = CreateFontIndirect(&lf);
  QFont font = made ? made->font : DefaultGuiFont();
  DeleteObject(made);
  return font;
}

void LogFontFromFont(const QFont& font, LOGFONT* lf) {
  const QFontInfo info(font);
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : info.pixelSize();
  lf->lfHeight = -pixels;
  lf->lfWidth = 0;
  lf->lfWeight = font.weight();
  lf->lfItalic = font.italic() ? 1 : 0;
  lf->lfUnderline = font.underline() ? 1 : 0;
  lf->lfStrikeOut = font.strikeOut() ? 1 : 0;
  const std::string face = ToAnsi(font.family());
  std::memset(lf->lfFaceName, 0, sizeof lf->lfFaceName);
  std::memcpy(lf->lfFaceName, face.data(), std::min(face.size(), sizeof lf->lfFaceName - 1));
}

}  // namespace

void TestAnswerFileDialogs(
    std::function<std::optional<std::string>(const cTestFileDialog&)> answer) {
  FileAnswer() = std::move(answer);
}

void TestAnswerFontDialogs(std::function<bool(cTestFontDialog&)> answer) {
  FontAnswer() = std::move(answer);
}

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  return RunFileDialog(ofn, false);
}

BOOL GetSaveFileName(OPENFILENAME* ofn) {
  return RunFileDialog(ofn, true);
}

BOOL ChooseFont(CHOOSEFONT* cf) {
  if (!cf || !cf->lpLogFont) return FALSE;
  const bool effects = (cf->Flags & CF_EFFECTS) != 0;
  if (FontAnswer()) {
    cTestFontDialog shown{cf->Flags, *cf->lpLogFont, effects ? cf->rgbColors : 0};
    if (!FontAnswer()(shown)) return FALSE;
    *cf->lpLogFont = shown.font;
    if (effects) cf->rgbColors = shown.colour;
    return TRUE;
  }
  EnsureApplication();
  QWidget* owner = OwnerWidget(cf->hwndOwner);
  const QFont initial =
      (cf->Flags & CF_INITTOLOGFONTSTRUCT) ? FontFromLogFont(*cf->lpLogFont) : DefaultGuiFont();
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, initial, owner, QStringLiteral("Font"));
  if (!ok) return FALSE;
  COLORREF colour = cf->rgbColors;
  if (effects) {
    const QColor picked = QColorDialog::getColor(QColor::fromRgb(ToQRgb(cf->rgbColors)), owner,
                                                 QStringLiteral("Colour"));
    if (picked.isValid()) colour = FromQRgb(picked.rgb());
  }
  LogFontFromFont(chosen, cf->lpLogFont);
  if (effects) cf->rgbColors = colour;
  return TRUE;
}
