#pragma once

class TFaturaDocNumber;
class TGnlFat;
class THataForm;
struct TGnlFatEk;
struct TUstBilgiler;

// The parts of a document that a copy or a rewrite carries over, as bits of one word.
enum DocumentPart {
  kHeaderPart = 1,      // the header, with its attachments and collections
  kExtraNotesPart = 2,  // FATUEK; a rewrite only
  kLinesPart = 4,
  kLineNotesPart = 8,  // SSATIRAC, when the document parameters keep them
  kSerialsPart = 16,   // SERITRA, under serial tracking; a rewrite only
  kDueDatesPart = 32,  // FATUVADE
  kAllParts = 63,
};

// A copy writes the target document beside the source; a rewrite moves the stored source under the target
// header in place.
enum CopyMode { kRewrite = 0, kCopy = 1 };

// Carries the document that the engine holds into the target header: the parts that the word names, the
// receiving side of a transfer under `second_target`. It is always one transaction: its own, or a part of the
// caller's, which a failure leaves to be rolled back, so that no half document stands; `own_transaction`
// only says which the caller expects. False when the user may not, or a part failed; every step lists what
// it did, or why it could not, in `errors`.
bool FaturaUstBilgiKopyala(THataForm* errors, TFaturaDocNumber* controller, TGnlFat& fat,
                           TUstBilgiler& target, TGnlFatEk* target_extra, bool own_transaction, int parts,
                           CopyMode mode, TUstBilgiler* second_target = nullptr);
