#pragma once
// One text in every language column.
// Read-only once the tables are loaded; fields are listed once, in file order, in VisitFields.
#include <cstdint>
#include <string>

namespace kelvo {

struct LanguageDefine {
  static constexpr std::int32_t TableIndex = 4;
  static constexpr const char* TableName = "Language";
  static constexpr const char* KeyName = "id";

  std::int32_t id = 0;
  std::string cnzh;
  std::string en;
  std::string ar;
  std::string pl;
  std::string de;
  std::string cntw;
  std::string ru;
  std::string kr;
  std::string jp;
  std::string fr;
  std::string fil;
  std::string fi;
  std::string nl;
  std::string ro;
  std::string my;
  std::string no;
  std::string br;
  std::string pt;
  std::string se;
  std::string sk;
  std::string th;
  std::string tr;
  std::string es;
  std::string hu;
  std::string it;
  std::string idn;
  std::string vi;

  std::int32_t Key() const { return id; }

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("id", self.id);
    v("cnzh", self.cnzh);
    v("en", self.en);
    v("ar", self.ar);
    v("pl", self.pl);
    v("de", self.de);
    v("cntw", self.cntw);
    v("ru", self.ru);
    v("kr", self.kr);
    v("jp", self.jp);
    v("fr", self.fr);
    v("fil", self.fil);
    v("fi", self.fi);
    v("nl", self.nl);
    v("ro", self.ro);
    v("my", self.my);
    v("no", self.no);
    v("br", self.br);
    v("pt", self.pt);
    v("se", self.se);
    v("sk", self.sk);
    v("th", self.th);
    v("tr", self.tr);
    v("es", self.es);
    v("hu", self.hu);
    v("it", self.it);
    v("idn", self.idn);
    v("vi", self.vi);
  }
};

}  // namespace kelvo
