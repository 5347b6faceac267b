#pragma once

#include <QString>
#include <vector>

// A label design as the printing reads it: the header of BARKODMAS with its template decoded, and the fields
// of BARKODBIL in their order.
struct LabelField {
  bool text_field = false;  // TEXT_PROG "1": the fixed text
  bool barcode = false;
  int content = 0;     // BASILACAK_ALAN: a content position, or a catalogue field from 1000
  int symbology = -1;  // BARKOD_TIP
  bool check_digit = false;
  double x = 0, y = 0;  // in printer dots from the label's top left
  int angle = 0;        // ROTASYON: 0, 90, 180, 270 degrees by position
  int size = 0;         // BUYUKLUK: characters' or bars' height in dots
  int width = 0;        // GENISLIK: characters' width, or a module's, in dots
  QString font;
  QString text;
  int decimals = 0;
  bool other_price = false;  // YENITL
  int rounding = 0;          // FIYATYUVTIPI
  int order = 0;             // SIRA_NO: a text is printed from this character on
  int length = 0;            // UZUNLUK: and cut to so many
};

struct LabelDesign {
  QString code, name;
  int printer = 0;  // the position in the printer list
  QString header, trailer;
  double width = 0, height = 0;  // of one label, in millimetres
  int across = 1;
  double row_gap = 0, column_gap = 0, part_gap = 0, part_height = 0;
  int port = 0;
  QString output;  // the template, decoded
  std::vector<LabelField> fields;
  bool twelve_digits = false;  // BARKODPRM EAN13: an EAN's check digit is computed
};

// The ports of a design, by position.
enum LabelPort { kLpt1, kLpt2, kCom1, kCom2, kTextPort, kWindowsPort };

// Thermal label printers print eight dots to the millimetre.
inline constexpr double kDotsPerMillimetre = 8;

// Raises when the design does not exist.
LabelDesign ReadLabelDesign(const QString& code);
