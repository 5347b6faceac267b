#pragma once

#include <memory>

class TXQuery;

// A script's query object, as far as a grid that is bound to it needs it.
class IKavCommonQuery {
 public:
  virtual ~IKavCommonQuery() = default;
  virtual TXQuery& XQuery() const = 0;
};

using CommonQueryPtr = std::shared_ptr<IKavCommonQuery>;
