#pragma once
#include <string>

namespace orvane::import {

class TControllerImportacao {
 public:
  // "11-3456-7890" as "(11)3456-7890" and "11-93456-7890" as "(11)93456-7890";
  // any other text trimmed and unchanged.
  static std::string TratarFone(const std::string& nufone);
};

}  // namespace orvane::import
