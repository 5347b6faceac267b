#pragma once

#include <QPixmap>
#include <QStringList>

#include "platform/system/library.h"

// The pictures beside the desktop's menu entries and widgets.

inline constexpr char kMenuImageLibrary[] = "KavrelMenuRc.DLL";
inline constexpr Export<QStringList()> kResourceNames{"ResourceNames"};
inline constexpr Export<QByteArray(const QString& name)> kResourceBytes{"ResourceBytes"};

using ImageList = QList<QPixmap>;

// The PNG pictures of the menu-image library whose names are the filter, "_" and an image code.
class TPngLoadHelper {
 public:
  explicit TPngLoadHelper(const QString& filter = {});

  const QStringList& ResourceNames() const { return names_; }

  // One picture, or all of them. The index of the last one added; -1 without the library.
  int InsertImageToImgListFromResource(ImageList& images, const QString& name) const;
  int InsertImageToImgListFromResource(ImageList& images) const;

 private:
  std::shared_ptr<const Library> library_;
  QStringList names_;
};

class TKavrelMenuImageManager {
 public:
  // The four-digit image code of an entry; program -1 is the module's own. One that has none takes its hint.
  static QString GetImageKod(int modul, int program, const QString& hint, bool has_children);
  // An entry that has a code keeps it.
  static void AddToImageList(int family, int modul, int program, const QString& code);

  static void FillImageList(ImageList& images);
  // In the list that was filled last; 0 for an unknown code.
  static int GetImageIndex(const QString& code);
  // 0 for an unknown widget.
  static int GetWidgetImageIndex(const QString& class_name);
};
