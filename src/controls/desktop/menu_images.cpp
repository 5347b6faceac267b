#include "controls/desktop/menu_images.h"

#include "core/baselib/siblings.h"
#include "core/session/session.h"
#include "platform/base/exception.h"

namespace {

constexpr char kMenuImagePrefix[] = "KAVRELMENURED";
constexpr int kModuleEntry = -1;
constexpr int kCodeLength = 4;

// Family, module and program.
using MenuKey = std::tuple<int, int, int>;

struct ModuleImage {
  int family;
  int modul;
  const char* code;
};

constexpr ModuleImage kModuleImages[] = {
    {0, 0, "0241"},   {0, 1, "0236"},   {0, 4, "0235"},   {0, 5, "0237"},   {0, 6, "0239"},
    {0, 7, "0240"},   {0, 8, "0240"},   {0, 9, "0059"},   {0, 10, "0059"},  {0, 11, "0071"},
    {0, 12, "0238"},  {0, 13, "0245"},  {0, 14, "0231"},  {0, 16, "0178"},  {0, 17, "0242"},
    {0, 18, "0135"},  {0, 21, "0136"},  {0, 22, "0246"},  {0, 24, "0005"},  {0, 27, "0143"},
    {0, 28, "0238"},  {0, 29, "0172"},  {0, 30, "0189"},  {0, 31, "0171"},  {0, 33, "0167"},
    {0, 34, "0178"},  {0, 35, "0201"},  {0, 36, "0098"},  {0, 37, "0243"},  {0, 38, "0158"},
    {0, 40, "0244"},  {0, 43, "0206"},  {0, 48, "0075"},  {0, 49, "0098"},  {1, 201, "0266"},
    {1, 202, "0245"}, {1, 203, "0231"}, {1, 204, "0241"}, {1, 205, "0143"}, {1, 206, "0135"},
    {1, 207, "0246"}, {2, 301, "0256"}, {2, 302, "0245"}, {2, 303, "0231"}, {2, 304, "0241"},
    {2, 305, "0143"}, {2, 306, "0135"}, {2, 307, "0246"}, {2, 317, "0172"}, {5, 450, "0232"},
    {5, 451, "0231"}, {5, 452, "0241"}, {5, 453, "0143"}, {5, 454, "0185"}, {5, 455, "0266"}};

// A widget's image number is its place here, from 1.
constexpr const char* kWidgets[] = {"TMenuSearchWidget",
                                    "TfrmIstekCevap",
                                    "TDesktopRssWidget",
                                    "TfrmTRHarita",
                                    "TfrmAcikIsGoster",
                                    "TFrmSMS3Sender",
                                    "TSPCIzlemeForm",
                                    "TFrmCalculator",
                                    "TFrmNotes",
                                    "TFrmDovizWid",
                                    "TFrmWidgetWeather",
                                    "TfrmLogW",
                                    "TfrmWidgetNotification",
                                    "TfrmWidgetIM",
                                    "TFrmReminderWid",
                                    "TfrmTasks",
                                    "TfrmDashBoardWidget",
                                    "TFrmWidgetProject360",
                                    "TfrmCekSenetWidget",
                                    "TfrmLastForms",
                                    "TfrmTaskManager",
                                    "TfrmCarbonFootprint",
                                    "TfrmTahsilatOdemeWidget",
                                    "TfrmVideoList",
                                    "TfrmOyunlastirma"};

std::map<MenuKey, QString> FillMenuImageTable() {
  const std::pair<const char*, std::vector<int>> stock_programs[] = {
      {"0001", {16, 20, 22, 24, 26, 70, 72, 74, 287, 328, 329, 330, 331}},
      {"0002", {18}},
      {"0003", {28, 290, 291, 292, 293, 294, 296, 320, 321, 322}},
      {"0004", {32}},
      {"0005", {44, 272}},
      {"0006", {46, 356}},
      {"0007", {48}},
      {"0008", {76, 78, 242, 285, 286, 316, 319}},
      {"0009", {80, 82, 86, 88, 92, 270, 275, 360, 361, 362}},
      {"0010", {98, 100, 102, 327, 350, 351}},
      {"0011", {164, 166, 168, 188, 192, 208, 211, 274, 288, 289, 315, 317, 332, 342}},
      {"0012", {200, 201, 202, 204, 244, 246, 273, 323, 324, 345}},
      {"0014", {276, 277}},
      {"0015", {278, 279}},
      {"0016", {326, 343, 353}},
      {"0017", {280, 281, 282, 283, 284, 297, 336, 354}},
      {"0018", {298, 318, 349}},
      {"0019", {314}},
      {"0020", {333, 334, 335}},
      {"0021", {295, 325}},
      {"0022", {299}},
      {"0023", {306, 307, 308, 309, 310, 311, 312, 313}},
      {"0024", {337, 338, 339, 340, 341, 344, 346, 352}},
      {"0076", {357}},
      {"0115", {158, 160, 162, 172, 174, 182, 184, 186, 190, 222, 228, 230, 268, 348}},
      {"0117", {367}},
      {"0118", {369}},
      {"0124", {368}},
      {"0158", {363, 364, 365, 366}},
      {"0205", {358}},
      {"0220", {359}},
      {"0270", {355}},
  };
  std::map<MenuKey, QString> codes;
  for (const ModuleImage& image : kModuleImages)
    codes[{image.family, image.modul, kModuleEntry}] = image.code;
  for (const auto& [code, programs] : stock_programs)
    for (const int program : programs) codes[{npDazid, kStockModule, program}] = code;
  // Module 44 has no module row, and each of its entries the empty picture.
  constexpr int kPlainModule = 44;
  for (int program = 1; program <= 20; ++program)
    if (program != 13) codes[{npDazid, kPlainModule, program}] = "0000";
  return codes;
}

std::map<MenuKey, QString>& MenuImageCodes() {
  static std::map<MenuKey, QString> codes = FillMenuImageTable();
  return codes;
}

QHash<QString, int> menu_image_indexes;

}  // namespace

TPngLoadHelper::TPngLoadHelper(const QString& filter)
    : library_(LoadDLL(Session().OrtakProgDir() + kMenuImageLibrary)) {
  const auto names = library_ ? library_->Find(kResourceNames) : nullptr;
  if (!names || filter.isEmpty()) return;
  for (const QString& name : names())
    if (name.startsWith(filter + '_')) names_.append(name);
}

int TPngLoadHelper::InsertImageToImgListFromResource(ImageList& images, const QString& name) const {
  if (!library_) return -1;
  const auto resource = library_->Find(kResourceBytes);
  QPixmap image;
  if (!resource || !image.loadFromData(resource(name), "PNG"))
    throw Exception(" ResourceId not found " + name);
  images.append(image);
  return static_cast<int>(images.size()) - 1;
}

int TPngLoadHelper::InsertImageToImgListFromResource(ImageList& images) const {
  int last = -1;
  for (const QString& name : names_) last = InsertImageToImgListFromResource(images, name);
  return last;
}

QString TKavrelMenuImageManager::GetImageKod(int modul, int program, const QString& hint, bool has_children) {
  const auto found = MenuImageCodes().find({Session().KavrelPrg, modul, program});
  if (found != MenuImageCodes().end() && !(program == kModuleEntry && has_children)) return found->second;
  return hint.isEmpty() ? "0000" : hint;
}

void TKavrelMenuImageManager::AddToImageList(int family, int modul, int program, const QString& code) {
  MenuImageCodes().try_emplace({family, modul, program}, code);
}

void TKavrelMenuImageManager::FillImageList(ImageList& images) {
  const TPngLoadHelper loader(kMenuImagePrefix);
  images.clear();
  menu_image_indexes.clear();
  for (const QString& name : loader.ResourceNames())
    menu_image_indexes[name.right(kCodeLength)] = loader.InsertImageToImgListFromResource(images, name);
}

int TKavrelMenuImageManager::GetImageIndex(const QString& code) { return menu_image_indexes.value(code); }

int TKavrelMenuImageManager::GetWidgetImageIndex(const QString& class_name) {
  const auto found = std::ranges::find_if(kWidgets, [&](const char* name) { return class_name == name; });
  return found == std::end(kWidgets) ? 0 : static_cast<int>(found - kWidgets) + 1;
}
