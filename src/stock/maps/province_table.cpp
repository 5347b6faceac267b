/*
 * Holds the fixed table of the provinces and the names of the regions, and looks both up by
 * number. The position of a row is its province code less one, so rows must not be sorted or
 * inserted in between: every code after the change would name another province. The coordinates
 * are pixels of the province picture, and TTRHarita starts its fill there, so a seed has to lie
 * inside the province's outline; on a black border pixel nothing is filled. A change to the
 * picture means checking the seeds again.
 */
#include "stock/maps/province_table.h"

#include "core/baselib/messages.h"

namespace {

// Name, seed point and region of each province, in the order of their codes.
const IlSatiri kProvinces[kIlSayisi] = {
    {u"Adana", 300, 210, 1},          // 1
    {u"Adıyaman", 410, 190, 4},       // 2
    {u"Afyon", 150, 150, 0},          // 3
    {u"Ağrı", 550, 100, 3},           // 4
    {u"Amasya", 320, 80, 5},          // 5
    {u"Ankara", 220, 120, 6},         // 6
    {u"Antalya", 150, 220, 1},        // 7
    {u"Artvin", 505, 45, 5},          // 8
    {u"Aydın", 60, 190, 0},           // 9
    {u"Balıkesir", 60, 110, 2},       // 10
    {u"Bilecik", 130, 100, 2},        // 11
    {u"Bingöl", 490, 140, 3},         // 12
    {u"Bitlis", 530, 160, 3},         // 13
    {u"Bolu", 190, 80, 5},            // 14
    {u"Burdur", 120, 200, 1},         // 15
    {u"Bursa", 100, 100, 2},          // 16
    {u"Çanakkale", 25, 90, 2},        // 17
    {u"Çankırı", 240, 80, 6},         // 18
    {u"Çorum", 280, 80, 5},           // 19
    {u"Denizli", 100, 180, 0},        // 20
    {u"Diyarbakır", 470, 180, 4},     // 21
    {u"Edirne", 30, 40, 2},           // 22
    {u"Elazığ", 450, 160, 3},         // 23
    {u"Erzincan", 420, 110, 3},       // 24
    {u"Erzurum", 490, 90, 3},         // 25
    {u"Eskişehir", 180, 120, 6},      // 26
    {u"Gaziantep", 380, 220, 4},      // 27
    {u"Giresun", 410, 80, 5},         // 28
    {u"Gümüşhane", 430, 80, 5},       // 29
    {u"Hakkari", 590, 190, 3},        // 30
    {u"Hatay", 330, 250, 1},          // 31
    {u"Isparta", 160, 190, 1},        // 32
    {u"İçel", 260, 230, 1},           // 33
    {u"İstanbul", 110, 60, 2},        // 34
    {u"İzmir", 50, 170, 0},           // 35
    {u"Kars", 540, 70, 3},            // 36
    {u"Kastamonu", 260, 50, 5},       // 37
    {u"Kayseri", 320, 160, 6},        // 38
    {u"Kırklareli", 60, 30, 2},       // 39
    {u"Kırşehir", 260, 130, 6},       // 40
    {u"Kocaeli", 130, 70, 2},         // 41
    {u"Konya", 215, 190, 6},          // 42
    {u"Kütahya", 100, 130, 0},        // 43
    {u"Malatya", 390, 160, 3},        // 44
    {u"Manisa", 50, 150, 0},          // 45
    {u"KahramanMaraş", 350, 190, 1},  // 46
    {u"Mardin", 490, 200, 4},         // 47
    {u"Muğla", 60, 210, 0},           // 48
    {u"Muş", 520, 140, 3},            // 49
    {u"Nevşehir", 290, 150, 6},       // 50
    {u"Niğde", 280, 190, 6},          // 51
    {u"Ordu", 380, 70, 5},            // 52
    {u"Rize", 480, 60, 5},            // 53
    {u"Sakarya", 150, 70, 2},         // 54
    {u"Samsun", 320, 60, 5},          // 55
    {u"Siirt", 530, 180, 4},          // 56
    {u"Sinop", 290, 40, 5},           // 57
    {u"Sivas", 350, 120, 6},          // 58
    {u"Tekirdağ", 40, 60, 2},         // 59
    {u"Tokat", 360, 90, 5},           // 60
    {u"Trabzon", 460, 70, 5},         // 61
    {u"Tunceli", 440, 130, 3},        // 62
    {u"Şanlıurfa", 430, 200, 4},      // 63
    {u"Uşak", 110, 160, 0},           // 64
    {u"Van", 590, 150, 3},            // 65
    {u"Yozgat", 300, 120, 6},         // 66
    {u"Zonguldak", 190, 60, 5},       // 67
    {u"Aksaray", 250, 170, 6},        // 68
    {u"Bayburt", 455, 88, 5},         // 69
    {u"Karaman", 230, 220, 6},        // 70
    {u"Kırıkkale", 250, 120, 6},      // 71
    {u"Batman", 510, 180, 4},         // 72
    {u"Şırnak", 540, 190, 4},         // 73
    {u"Bartın", 210, 40, 5},          // 74
    {u"Ardahan", 540, 50, 3},         // 75
    {u"Iğdır", 590, 90, 3},           // 76
    {u"Yalova", 110, 80, 2},          // 77
    {u"Karabük", 220, 60, 5},         // 78
    {u"Kilis", 360, 230, 4},          // 79
    {u"Osmaniye", 340, 220, 1},       // 80
    {u"Düzce", 170, 70, 5},           // 81
};

// The regions' own names; the whole country is named in the user's language.
const char16_t* const kRegionNames[7] = {
    u"Ege", u"Akdeniz", u"Marmara", u"Doğu Anadolu", u"G. Doğu Anadolu", u"Karadeniz", u"İç Anadolu"};
// The message number for the whole country, which has no entry in kRegionNames because that array
// ends with the seventh region.
constexpr int kAllRegions = -97446;

}  // namespace

// Codes start at 1 and the array at 0, so code 6 reads kProvinces[5], Ankara, and code 34 reads
// kProvinces[33], İstanbul. The code is not checked, so a caller has to keep it between 1 and
// kIlSayisi. The reference points into constant data and stays valid for the whole run of the
// program.
const IlSatiri& IlTablosu(int code) { return kProvinces[code - 1]; }

// trbAll has to be handled first, since its value 7 is one past the last index of the names. The
// others index the array directly, trbEge at 0 to trbIcAnadolu at 6, so the names must keep the
// order of the enumeration.
QString BolgeAdi(TTRBolgeler region) {
  return region == trbAll ? GetMessageText(kAllRegions) : QString::fromUtf16(kRegionNames[region]);
}
