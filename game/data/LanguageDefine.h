/*
 * Holds one row of the language table and lets a visitor walk its columns. Visit hands over each
 * column name with a mutable reference to the matching field, so the same walk can fill a row or
 * read it. Key returns the id, the column that KeyName names.
 */
#pragma once
// One text in every language column.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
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

  // Must return the field that KeyName names; change the two together.
  std::int32_t Key() const { return id; }

  // A field without a call here stays at its default, because the visitor is never told of it.
  template <class V>
  void Visit(V& v) {
    v("id", id);
    v("cnzh", cnzh);
    v("en", en);
    v("ar", ar);
    v("pl", pl);
    v("de", de);
    v("cntw", cntw);
    v("ru", ru);
    v("kr", kr);
    v("jp", jp);
    v("fr", fr);
    v("fil", fil);
    v("fi", fi);
    v("nl", nl);
    v("ro", ro);
    v("my", my);
    v("no", no);
    v("br", br);
    v("pt", pt);
    v("se", se);
    v("sk", sk);
    v("th", th);
    v("tr", tr);
    v("es", es);
    v("hu", hu);
    v("it", it);
    v("idn", idn);
    v("vi", vi);
  }
};

}  // namespace kelvo
