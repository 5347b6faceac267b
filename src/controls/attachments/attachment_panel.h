#pragma once

#include <QImage>
#include <array>
#include <memory>

#include "controls/attachments/table_type.h"
#include "platform/ui/containers.h"
#include "platform/ui/node.h"

class PictureView;
class QLabel;
class TKavSpeedButton;
class TXQuery;

// The pictures and files attached to a record, one at a time, with the buttons that manage them:
//
//   Attachments("KavImage1", ttStok).As(pictures_)
//   ...
//   pictures_->SetCode(stock_code);
class TKavImage : public TPanel {
 public:
  explicit TKavImage(QWidget* parent = nullptr);
  ~TKavImage() override;

  // An empty code clears and disables the panel.
  const QString& Code() const { return code_; }
  void SetCode(const QString& code);
  TTableType TableType() const { return table_type_; }
  void SetTableType(TTableType type);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  // Lists pictures only.
  bool JustImages = false;

  // For when the record's attachments were changed elsewhere.
  void ReloadAttachments();
  // Whether it stands on an attachment.
  bool Founded() const;
  // Null unless a picture is shown.
  const QImage& Picture() const;

  using TKavImageNotify =
      std::function<void(int number, const QString& file_name, const QString& description)>;
  TKavImageNotify OnOpenContent;
  TKavImageNotify OnImagePreview;
  // These refuse by throwing.
  TNotifyEvent OnBeforeInsert;
  TNotifyEvent OnBeforeModify;
  TNotifyEvent OnBeforeDelete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  enum Action {
    kFirst,
    kPrior,
    kNext,
    kLast,
    kInsert,
    kUpdate,
    kDelete,
    kList,
    kStretch,
    kOpen,
    kInformation,
    kArchive,
    kActionCount
  };

  Node ButtonBar();
  void ImageButtonClick(Action action);
  bool Allows(Action action) const;
  void EnableButtons();
  void Show(int row);
  void RefreshPreview();
  void ShowAttachmentImage();
  void ShowAssociatedIcon();
  bool IsImageRecord() const;
  int CurrentNumber() const;
  QString CurrentText(const char* column) const;
  void Store(const QString& file_name, const QString& description, int number);
  void Browse();
  void DeleteCurrent();
  void OpenCurrent();
  QString ArchiveGuid();
  void OpenArchive();
  void ToggleFullSize();

  std::unique_ptr<TXQuery> list_;
  std::array<TKavSpeedButton*, kActionCount> buttons_{};
  QLabel* information_ = nullptr;
  PictureView* preview_ = nullptr;
  QWidget* content_ = nullptr;
  QString code_;
  TTableType table_type_ = ttGenel;
  int last_preview_ = 0;
  bool table_exists_ = true;
  bool read_only_ = false;
};

WidgetNode<TKavImage> Attachments(const QString& name, TTableType type);
