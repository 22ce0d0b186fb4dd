// The demo directory's seed: hand-made sellers that match the demo users, customers and
// workstations made up from fixed seeds, and the growth for benchmarks.
#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "demo_directory.h"
#include "demo_directory_random.h"
#include "demo_world.h"

namespace tallimo::demo {
namespace {

// A town the made-up sellers and customers draw from. PostalCode() adds ten times a draw to
// PostalBase and pads to five digits, so Tampere's 33100 with a draw of 2 gives "33120" and
// Helsinki's 100 gives "00100". AreaCode starts landline numbers, and Genitive starts names such
// as "Tampereen Rakennus Oy".
struct TPlace {
  const char* City;
  const char* Genitive;
  int PostalBase;
  const char* AreaCode;
};

const TPlace kPlaces[] = {
    {"Helsinki", "Helsingin", 100, "09"},
    {"Espoo", "Espoon", 2100, "09"},
    {"Vantaa", "Vantaan", 1300, "09"},
    {"Tampere", "Tampereen", 33100, "03"},
    {"Turku", "Turun", 20100, "02"},
    {"Oulu", "Oulun", 90100, "08"},
    {"Jyväskylä", "Jyväskylän", 40100, "014"},
    {"Kuopio", "Kuopion", 70100, "017"},
    {"Lahti", "Lahden", 15100, "03"},
    {"Pori", "Porin", 28100, "02"},
    {"Joensuu", "Joensuun", 80100, "013"},
    {"Vaasa", "Vaasan", 65100, "06"},
    {"Seinäjoki", "Seinäjoen", 60100, "06"},
    {"Rovaniemi", "Rovaniemen", 96100, "016"},
    {"Kajaani", "Kajaanin", 87100, "08"},
    {"Lappeenranta", "Lappeenrannan", 53100, "05"},
    {"Hämeenlinna", "Hämeenlinnan", 13100, "03"},
    {"Kotka", "Kotkan", 48100, "05"},
    {"Mikkeli", "Mikkelin", 50100, "015"},
    {"Kokkola", "Kokkolan", 67100, "06"},
};

// Name goes into contacts and company names; Genitive is used by CompanyName()'s second pattern,
// as in "Virtasen Sähkö Oy".
struct TSurname {
  const char* Name;
  const char* Genitive;
};

const TSurname kSurnames[] = {
    {"Virtanen", "Virtasen"},
    {"Korhonen", "Korhosen"},
    {"Mäkinen", "Mäkisen"},
    {"Nieminen", "Niemisen"},
    {"Mäkelä", "Mäkelän"},
    {"Hämäläinen", "Hämäläisen"},
    {"Laine", "Laineen"},
    {"Heikkinen", "Heikkisen"},
    {"Koskinen", "Koskisen"},
    {"Järvinen", "Järvisen"},
    {"Lehtonen", "Lehtosen"},
    {"Saarinen", "Saarisen"},
    {"Salminen", "Salmisen"},
    {"Niemi", "Niemen"},
    {"Heikkilä", "Heikkilän"},
    {"Kinnunen", "Kinnusen"},
    {"Salonen", "Salosen"},
    {"Turunen", "Turusen"},
    {"Salo", "Salon"},
    {"Laitinen", "Laitisen"},
    {"Tuominen", "Tuomisen"},
    {"Rantanen", "Rantasen"},
    {"Karjalainen", "Karjalaisen"},
    {"Jokinen", "Jokisen"},
    {"Mattila", "Mattilan"},
    {"Savolainen", "Savolaisen"},
    {"Lahtinen", "Lahtisen"},
    {"Ahonen", "Ahosen"},
    {"Kallio", "Kallion"},
    {"Lindqvist", "Lindqvistin"},
};

const char* const kFirstNames[] = {"Matti",  "Timo",  "Juha",  "Mikko", "Jari", "Antti", "Jukka",   "Mika",
                                   "Markku", "Pekka", "Sami",  "Ville", "Anne", "Tiina", "Sari",    "Päivi",
                                   "Minna",  "Marja", "Tuula", "Leena", "Anna", "Satu",  "Johanna", "Heidi"};

const char* const kTrades[] = {"Rakennus",
                               "Sähkö",
                               "Putki",
                               "Kuljetus",
                               "Kiinteistöhuolto",
                               "Konepaja",
                               "Maalaus",
                               "Puutarha",
                               "Autokorjaamo",
                               "Mainostoimisto",
                               "Kukkakauppa",
                               "Leipomo",
                               "Metsäpalvelu",
                               "Siivouspalvelu",
                               "Optiikka",
                               "Kattotyö",
                               "Lämpö",
                               "Insinööritoimisto",
                               "Arkkitehtitoimisto",
                               "Tekstiili"};

const char* const kProfessions[] = {"Tilitoimisto", "Lakiasiaintoimisto", "Hammaslääkäriasema",
                                    "Kiinteistönvälitys", "Tilintarkastus"};

// Entries repeat, so six of the ten slots give "Oy" and one gives "Tmi". DomainOf() drops each of
// these words, including both halves of "Oy Ab".
const char* const kForms[] = {"Oy", "Oy", "Oy", "Oy", "Oy", "Oy", "Ky", "Ky", "Tmi", "Oy Ab"};

const char* const kStreets[] = {"Kauppakatu", "Teollisuustie", "Rautatienkatu", "Koulukatu",
                                "Asemakatu",  "Pajatie",       "Myllytie",      "Satamakatu",
                                "Puistokatu", "Kirkkokatu",    "Tehtaankatu",   "Rantatie",
                                "Urheilutie", "Hallituskatu",  "Verstaankatu",  "Koivistontie"};

const char* const kNoteLines[] = {
    "Yhteyshenkilö tavoittaa parhaiten aamupäivisin.",
    "Laskutus neljännesvuosittain.",
    "Palvelin uusittu, vanha asematunnus poistettu.",
    "Sopimus uusitaan vuoden lopussa.",
    "Viikkoraportti myös toimitusjohtajalle.",
    "Lisätilaa tarjottu, asiakas harkitsee.",
    "Varmistukset ajetaan yöllä klo 23.",
    "Etäyhteys sovittava etukäteen puhelimitse.",
};

// Weighted by how often each licence is sold.
const char* const kLicenceCodes[] = {"100M", "500M", "500M", "1G",  "1G",  "1G",  "5G",  "5G",
                                     "5G",   "5G",   "10G",  "10G", "10G", "50G", "50G", "100G"};
// Only demo customers in Seed() get this code; it replaces the licence AddCustomer() drew. Grown
// demo customers keep their drawn licence.
const char* const kDemoLicence = "VD2.5G";

// Repeated entries give the first version two of the five slots.
const char* const kVersions[] = {"5.2.1.1840", "5.2.1.1840", "5.2.0.1795", "5.1.4.1622", "4.9.8.1310"};
const char* const kDesktopSystems[] = {"Windows 10 Pro", "Windows 10 Pro", "Windows 11 Pro",
                                       "Windows 10 Home"};
const char* const kServerSystems[] = {"Windows Server 2019 Standard", "Windows Server 2016 Standard",
                                      "Windows Server 2022 Standard"};

const char* const kSellerTrades[] = {"Atk",       "IT-palvelut", "Tietotekniikka", "Varmistuspalvelu",
                                     "Mikrotuki", "Datapalvelu"};

// 55 characters, matching the Below(55) in AddCustomer() that indexes this string.
const char* const kPasswordChars = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// The texts of the tables above, made once and shared: a grown directory repeats them a
// hundred thousand times.
QString U(const char* text) {
  // The cache is keyed by the pointer, not the text, so two equal literals at different addresses
  // get two entries. The map gains one entry per distinct address and is never cleared. The mutex
  // lets several threads share it.
  static std::mutex mutex;
  static std::unordered_map<const char*, QString> made;
  std::lock_guard lock(mutex);
  auto [it, added] = made.try_emplace(text);
  // Only a new entry is converted; later calls return the stored QString.
  if (added) it->second = QString::fromUtf8(text);
  return it->second;
}

QString Digits(int value, int width) {
  // Width is a minimum: shorter values get leading zeros ("0042"), longer ones are not cut.
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString PostalCode(TRng& r, const TPlace& place) {
  // Example: Kuopio's base 70100 plus 10 × 4 gives "70140".
  return Digits(place.PostalBase + 10 * r.Below(9), 5);
}

QString Phone(TRng& r, const QString& areaCode) {
  // Gives the form "09 512 0042": area code, a three-digit block, then four digits padded with
  // zeros.
  return areaCode + u' ' + QString::number(r.Between(200, 899)) + u' ' + Digits(r.Below(10000), 4);
}

QString Mobile(TRng& r) {
  static const char* const prefixes[] = {"040", "044", "045", "050"};
  return U(r.Pick(prefixes)) + u' ' + QString::number(r.Between(100, 999)) + u' ' + Digits(r.Below(10000), 4);
}

QString Street(TRng& r) {
  return U(r.Pick(kStreets)) + u' ' + QString::number(r.Between(1, 60));
}

// A Finnish business identifier with its check digit.
QString BusinessId(TRng& r) {
  // Each of the seven digits is multiplied by its weight and summed; the check digit comes from
  // the sum modulo 11.
  static const int weights[] = {7, 9, 10, 5, 8, 4, 2};
  for (;;) {
    // Numbers below 1000000 are padded, so 100000 becomes "0100000".
    const int number = r.Between(100000, 3299999);
    const QString digits = Digits(number, 7);
    int sum = 0;
    for (int i = 0; i < 7; ++i) sum += (digits[i].unicode() - u'0') * weights[i];
    // Example: "1234567" gives 7+18+30+20+40+24+14 = 153, and 153 % 11 = 10, so the check digit is
    // 11 − 10 = 1 and the result is "1234567-1". A remainder of 0 gives check digit 0.
    const int rest = sum % 11;
    if (rest == 1) continue;  // no valid check digit: draw again
    return digits + u'-' + QString::number(rest == 0 ? 0 : 11 - rest);
  }
}

// The note form: each character as a blank and its code in upper-case hex, each line ended by "¶".
QString NoteForm(const QStringList& lines) {
  QString note;
  for (const QString& line : lines) {
    for (QChar c : line) {
      static const char hex[] = "0123456789ABCDEF";
      note += u' ';
      // Above 0xFF, the hex of the whole code minus its last two digits comes first, and the two
      // lines below add those last two digits. 0x2013 gives "20" then "13". Codes up to 0xFF give
      // exactly two digits, so "Ok" becomes " 4F 6B".
      if (c.unicode() > 0xFF) note += QString::number(c.unicode(), 16).toUpper().chopped(2);
      note += QLatin1Char(hex[(c.unicode() >> 4) & 0xF]);
      note += QLatin1Char(hex[c.unicode() & 0xF]);
    }
    // Every line gets the mark, the last one too. Seed() swaps these marks for '?' in one record.
    note += QChar(0x00B6);
  }
  return note;
}

QString DomainOf(const QString& company) {
  // Parts are compared whole and case-sensitively, so "Oy," with a trailing comma is kept.
  static const QStringList forms{"Oy", "Ky", "Tmi", "Ab", "Oyj", "ry"};
  QString word;
  for (const QString& part : company.split(u' ', Qt::SkipEmptyParts)) {
    if (!forms.contains(part)) word += AsciiWord(part);
  }
  // Example: "Rakennus Virtanen Oy" gives AsciiWord("Rakennus") + AsciiWord("Virtanen") + ".fi".
  // Only the first 24 characters of the joined word are kept.
  return word.left(24) + QStringLiteral(".fi");
}

QString CompanyName(TRng& r, const TPlace& place, const TSurname& surname) {
  // The form is drawn before the pattern. Changing this order changes every generated name for the
  // same seed.
  const QString form = U(r.Pick(kForms));
  // Four patterns: trade + surname, surname genitive + trade, town genitive + trade, profession +
  // surname. Each takes the form at the end.
  switch (r.Below(4)) {
    case 0:
      return U(r.Pick(kTrades)) + u' ' + U(surname.Name) + u' ' + form;
    case 1:
      return U(surname.Genitive) + u' ' + U(r.Pick(kTrades)) + u' ' + form;
    case 2:
      return U(place.Genitive) + u' ' + U(r.Pick(kTrades)) + u' ' + form;
    default:
      return U(r.Pick(kProfessions)) + u' ' + U(surname.Name) + u' ' + form;
  }
}

// Hand-made seller data that Seed() copies into the directory field by field. An empty Fax stays
// an empty string.
struct TSellerSeed {
  int Id;
  int GroupId;
  const char *Name, *PostalAddress, *VisitAddress, *PostalCode, *City, *Phone, *Fax, *Contact, *ContactPhone,
      *Email, *BillingId, *ReservedGB;
  // Seed() adds this many customers from StatusOf()'s cycle after the named ones. For 1005 that
  // gives 20505 to 20509.
  int Customers;  // made-up customers besides the named ones
};

// Consistent with the demo users: 1001 is the staff's own seller, 1002 administers the group of
// 1002-1004, 1005 sells the licence of the level-4 user.
const TSellerSeed kSellers[] = {
    {1001, 0, "Vendrel Oy", "PL 120", "Ruoholahdenkatu 21", "00180", "Helsinki", "09 4155 2000",
     "09 4155 2001", "Hanna Lindqvist", "040 718 2201", "myynti@vendrel.fi", "VEN-1001", "2000", 6},
    {1002, 1002, "Pohjolan IT-ryhmä Oy", "PL 88", "Isokatu 32", "90100", "Oulu", "08 5621 400", "",
     "Pasi Keränen", "044 512 3380", "tuki@pohjolanit.fi", "POH-1002", "800", 6},
    {1003, 1002, "Kemin Tietopalvelu Oy", "Keskuspuistokatu 9", "Keskuspuistokatu 9", "94100", "Kemi",
     "016 258 1190", "", "Riikka Alatalo", "040 833 1902", "kemi@pohjolanit.fi", "POH-1003", "300", 6},
    {1004, 1002, "Kainuun Mikrotuki Oy", "Kauppakatu 20", "Kauppakatu 20", "87100", "Kajaani", "08 6120 330",
     "08 6120 331", "Juhani Heikkinen", "050 441 2870", "kajaani@pohjolanit.fi", "POH-1004", "250", 6},
    {1005, 0, "Tietoturva Kallio Oy", "PL 305", "Hatanpään valtatie 34", "33100", "Tampere", "03 3142 700",
     "03 3142 701", "Sami Kallio", "040 559 0135", "sami.kallio@tietoturvakallio.fi", "TTK-1005", "1000", 5},
    {1006, 0, "Savon Tietotekniikka Oy", "Kauppakatu 45", "Kauppakatu 45", "70100", "Kuopio", "017 288 4100",
     "", "Eija Hyvönen", "044 702 6613", "myynti@savontieto.fi", "SAV-1006", "600", 7},
    {1007, 0, "Lapin Data Ky", "Rovakatu 28", "Rovakatu 28", "96200", "Rovaniemi", "016 342 8800", "",
     "Tapio Ylitalo", "040 172 9044", "info@lapindata.fi", "LAP-1007", "200", 6},
    {1008, 0, "Turun Varmistuspalvelut Oy", "Linnankatu 52", "Linnankatu 52", "20100", "Turku", "02 2741 560",
     "02 2741 561", "Camilla Sjöberg", "050 366 2418", "asiakaspalvelu@turunvarmistus.fi", "TUR-1008", "700",
     7},
    {1009, 0, "Satakunnan ICT-palvelut Oy", "Itsenäisyydenkatu 33", "Itsenäisyydenkatu 33", "28100", "Pori",
     "02 6331 900", "", "Kari Laaksonen", "045 671 2093", "info@satakunnanict.fi", "SAT-1009", "400", 6},
    {1010, 0, "Etelä-Karjalan Atk Oy", "Valtakatu 41", "Valtakatu 41", "53100", "Lappeenranta", "05 4151 220",
     "", "Mervi Pesonen", "040 927 5530", "tuki@ekatk.fi", "EKA-1010", "350", 6},
};

// Partner is never returned by StatusOf(); only the named customers in Seed() use it.
enum class TStatus { InUse, OutOfUse, Demo, Partner };

// The made-up customers of a seller cycle through these states: mostly in use, some of each other.
TStatus StatusOf(int index) {
  // The OutOfUse test comes first, so an index such as 29, which fits both rules, is out of use.
  // Indices 4, 9, 14 and 19 are demos; 5, 11, 17 and 29 are out of use.
  if (index % 6 == 5) return TStatus::OutOfUse;
  if (index % 5 == 4) return TStatus::Demo;
  return TStatus::InUse;
}

}  // namespace

TDemoSeller& TDemoDirectory::AddSeller(int id, quint64 seed) {
  // Every value comes from this one generator in a fixed order, so the same id always gives the
  // same seller. Reordering any draw changes all grown sellers.
  TRng r(seed);
  const TPlace& place = r.Pick(kPlaces);
  const TSurname& contact = r.Pick(kSurnames);
  // An existing entry with this id is overwritten field by field, and its Customers list is kept.
  TDemoSeller& s = sellers_[id];
  s.Id = id;
  // "Ky" is chosen only when the draw is zero; any other value gives "Oy".
  s.Name = U(place.Genitive) + u' ' + U(r.Pick(kSellerTrades)) + u' ' + U(r.Below(4) ? "Oy" : "Ky");
  s.PostalAddress = Street(r);
  s.VisitAddress = s.PostalAddress;
  s.PostalCode = PostalCode(r, place);
  s.City = U(place.City);
  s.Phone = Phone(r, U(place.AreaCode));
  s.Contact = U(r.Pick(kFirstNames)) + u' ' + U(contact.Name);
  s.ContactPhone = Mobile(r);
  s.Email = QStringLiteral("myynti@") + DomainOf(s.Name);
  s.BillingId = QStringLiteral("JM-%1").arg(id);
  // A multiple of 100 from 100 to 2000, kept as text like the hand-made sellers' values.
  s.ReservedGB = QString::number(100 * r.Between(1, 20));
  return s;
}

int TDemoDirectory::NextCustomerId(const TDemoSeller& seller) {
  // The hand-made sellers number their first customers after themselves: 1005 -> 20501, 20502...
  const int local = int(seller.Customers.size()) + 1;
  // Only sellers 1001 to 1099 use their own range, and only for their first 99 customers. Example:
  // 1002 with one customer gets 20202.
  if (seller.Id > 1000 && seller.Id < 1100 && local < 100) {
    const int id = 20000 + (seller.Id - 1000) * 100 + local;
    // If the id is already taken, the global counter supplies the id instead.
    if (!Customer(id)) return id;
  }
  // Grown sellers (1011 and up) always take ids from this counter.
  return nextGrownCustomerId_++;
}

TDemoCustomer& TDemoDirectory::AddCustomer(TDemoSeller& seller, int id, quint64 seed,
                                           const QString& company) {
  // The company is drawn only when none is given. Named customers therefore use the later draws
  // differently from made-up ones with the same seed.
  TRng r(seed);
  const TPlace& place = r.Pick(kPlaces);
  const TSurname& surname = r.Pick(kSurnames);
  // The id must be new. An existing record is overwritten, and the id would be listed twice on the
  // seller.
  TDemoCustomer& c = customers_[id];
  c.Id = id;
  c.SellerId = seller.Id;
  c.Company = company.isEmpty() ? CompanyName(r, place, surname) : company;
  const QString domain = DomainOf(c.Company);
  c.PostalAddress = Street(r);
  c.PostalCode = PostalCode(r, place);
  c.City = U(place.City);
  c.Phone = Phone(r, U(place.AreaCode));
  const QString first = U(r.Pick(kFirstNames));
  const QString last = r.Chance(50) ? U(surname.Name) : U(r.Pick(kSurnames).Name);
  c.Contact = first + u' ' + last;
  c.Email = r.Chance(50) ? QStringLiteral("info@") + domain
                         : AsciiWord(first) + u'.' + AsciiWord(last) + u'@' + domain;
  c.SellerText = seller.Name;
  // Between 30 and about 4030 days before anchor_, written as day.month.year.
  c.Created = anchor_.addDays(-30 - r.Below(4000)).toString(QStringLiteral("dd.MM.yyyy"));
  c.LicenceType = LicenceDisplay(U(r.Pick(kLicenceCodes)));
  c.CapacityBytes = LicenceCapacity(c.LicenceType);
  // At most ten characters of the company word, then the id, so a user name differs between
  // customers even when companies share a prefix.
  c.LicenceUser = AsciiWord(c.Company).left(10) + QString::number(id);
  for (int i = 0; i < 10; ++i) c.LicencePassword += QLatin1Char(kPasswordChars[r.Below(55)]);
  c.Contract = QStringLiteral("SOP-%1-%2").arg(r.Between(2012, 2021)).arg(Digits(r.Below(10000), 4));
  c.BusinessId = BusinessId(r);
  if (r.Chance(60)) {
    // Notes are stored already in NoteForm()'s hex form, with one or two lines.
    QStringList lines{U(r.Pick(kNoteLines))};
    if (r.Chance(50)) lines << U(r.Pick(kNoteLines));
    c.Note = NoteForm(lines);
  }
  // Seller order here drives NextCustomerId() and CustomersInOrder(). A customer added with no
  // seller entry would be skipped by both.
  seller.Customers.push_back(id);
  return c;
}

TDemoWorkstation& TDemoDirectory::AddWorkstation(TDemoCustomer& customer, quint64 seed, const QString& name) {
  TRng r(seed);
  // One-based position of the new workstation within its customer, used for the "01", "02"
  // suffixes.
  const int ordinal = int(customer.Workstations.size()) + 1;
  // Ids come from a counter that runs across all customers. They depend on the order of calls,
  // which Seed() and Grow() fix through CustomersInOrder().
  TDemoWorkstation& w = workstations_[nextWorkstationId_];
  w.Id = nextWorkstationId_++;
  w.CustomerId = customer.Id;
  if (!name.isEmpty()) {
    w.Name = name;
  } else if (ordinal > 1 && r.Chance(15)) {
    w.Name = QStringLiteral("SRV-%1").arg(Digits(ordinal, 2));
  } else {
    static const char* const patterns[] = {"TOIMISTO-PC%1",    "kirjanpito-lt%1", "MYYNTI-LT%1",
                                           "TYÖMAA-LT%1",      "VASTAANOTTO%1",   "JOHTO-PC%1",
                                           "asiakaspalvelu-%1"};
    w.Name = U(r.Pick(patterns)).arg(Digits(ordinal, 2));
  }
  // Kind is judged from the name: a case-sensitive "SRV" or "DC" prefix means server. "lt" in any
  // case means laptop, so "kirjanpito-lt" and "TYÖMAA-LT01" both count as laptops.
  const bool server = w.Name.startsWith(QStringLiteral("SRV")) || w.Name.startsWith(QStringLiteral("DC"));
  const bool laptop = w.Name.contains(QStringLiteral("LT"), Qt::CaseInsensitive);
  if (!r.Chance(25)) {
    // Groups belong to the licence; the same kind of machine lands in the same group.
    const int kind = server ? 1 : laptop ? 2 : 3;
    // Example: a server of customer 20501 goes to group 205011 and a laptop goes to 205012. One
    // workstation draw in four skips this and leaves the group unset.
    w.GroupId = customer.Id * 10 + kind;
    w.GroupName = U(server ? "Palvelimet" : laptop ? "Kannettavat" : "Toimisto");
  }
  w.ClientVersion = U(r.Pick(kVersions));
  w.System = U(server ? r.Pick(kServerSystems) : r.Pick(kDesktopSystems));
  // Servers get far more files: 120000 to 900000 against 8000 to 90000.
  w.Files = server ? r.Between(120000, 900000) : r.Between(8000, 90000);
  w.Runs = r.Chance(6) ? 0 : r.Between(8, 19);
  w.Seed = quint32(r.Next());
  static const QTime desktopTimes[] = {QTime(12, 0), QTime(16, 30), QTime(21, 0)};
  // Servers run at midnight or 23:00; other machines at noon, 16:30 or 21:00.
  const QTime schedule = server ? (r.Chance(50) ? QTime(0, 0) : QTime(23, 0)) : desktopTimes[r.Below(3)];
  w.OnSchedule = server || r.Chance(50);
  const int daysAgo = r.Chance(8) ? r.Between(5, 25) : 1;  // a few have not backed up for a while
  // Most machines last started yesterday at their scheduled time; the Chance(8) branch puts them 5
  // to 25 days back.
  w.LatestStart = QDateTime(anchor_.date().addDays(-daysAgo), schedule);
  if (r.Chance(70)) {
    // Taken from the customer's current Email, so any override of Email must come before the
    // workstations are added. Seed() does this for 20501.
    const QString domain = customer.Email.section(u'@', 1);
    w.ReportEmail = QStringLiteral("it@") + domain;
    if (r.Chance(40)) w.ReportEmail += QStringLiteral(";") + customer.Email;
  }
  // Servers never get a user name; other machines only on a Chance(75).
  if (!server && r.Chance(75)) w.UserName = U(r.Pick(kFirstNames)) + u' ' + U(r.Pick(kSurnames).Name);
  customer.Workstations.push_back(w.Id);
  return w;
}

// Splits share × capacity over the customer's workstations. Each machine whose System names a
// server weighs 5 and the others weigh 1.
void TDemoDirectory::SpreadUsage(TDemoCustomer& customer, double share) {
  // Servers hold most of a licence's data.
  double weights = 0;
  for (int id : customer.Workstations) {
    // With no workstations the sum stays 0 and the second loop never runs, so nothing is divided
    // by zero.
    weights += Workstation(id)->System.contains(QStringLiteral("Server")) ? 5 : 1;
  }
  const double total = double(customer.CapacityBytes) * share;
  for (int id : customer.Workstations) {
    TDemoWorkstation* w = Workstation(id);
    const double weight = w->System.contains(QStringLiteral("Server")) ? 5 : 1;
    // Example: four desktops and one server weigh 9 together. The server gets 5/9 of the total and
    // each desktop 1/9. The qint64 cast truncates, so the sum can fall a few bytes short.
    w->UsedBytes = qint64(total * weight / weights);
  }
}

// Ids follow sellers_'s iteration order and, within a seller, the order in which customers were
// added. This order does not depend on customers_'s hash order.
std::vector<int> TDemoDirectory::CustomersInOrder() const {
  std::vector<int> ids;
  ids.reserve(customers_.size());
  for (const auto& [sellerId, seller] : sellers_)
    ids.insert(ids.end(), seller.Customers.begin(), seller.Customers.end());
  return ids;
}

void TDemoDirectory::Seed() {
  for (const TSellerSeed& seed : kSellers) {
    TDemoSeller& s = sellers_[seed.Id];
    // The trailing {} leaves the seller's customer list empty. Sellers must exist before any
    // AddCustomer() below looks them up.
    s = TDemoSeller{seed.Id,
                    seed.GroupId,
                    U(seed.Name),
                    U(seed.PostalAddress),
                    U(seed.VisitAddress),
                    U(seed.PostalCode),
                    U(seed.City),
                    U(seed.Phone),
                    U(seed.Fax),
                    U(seed.Contact),
                    U(seed.ContactPhone),
                    U(seed.Email),
                    U(seed.BillingId),
                    U(seed.ReservedGB),
                    {}};
  }

  // The licence of the level-4 user "asiakas", with every kind of workstation.
  TDemoSeller& kallio = *Seller(1005);
  // Id and seed are both 20501, matching NextCustomerId()'s range for seller 1005. The named
  // customers of 1005 therefore start at 20502.
  TDemoCustomer& virtanen = AddCustomer(kallio, 20501, 20501, QStringLiteral("Rakennus Virtanen Oy"));
  // These overrides replace drawn values after AddCustomer(). The Email must be set before the
  // workstations below copy its domain.
  virtanen.PostalAddress = QStringLiteral("Teollisuustie 4");
  virtanen.PostalCode = QStringLiteral("33100");
  virtanen.City = QStringLiteral("Tampere");
  virtanen.Phone = QStringLiteral("03 555 0101");
  virtanen.Email = QStringLiteral("info@rakennusvirtanen.fi");
  virtanen.Contact = QStringLiteral("Jorma Virtanen");
  virtanen.LicenceType = LicenceDisplay(QStringLiteral("50G"));
  virtanen.CapacityBytes = LicenceCapacity(virtanen.LicenceType);
  virtanen.LicenceUser = QStringLiteral("rakvirtanen");
  virtanen.Contract = QStringLiteral("SOP-2019-0142");
  virtanen.Note = NoteForm({QStringLiteral("Jorma tavoittaa parhaiten aamupäivisin."),
                            QStringLiteral("Työmaakoneet varmistetaan vain toimistolla.")});
  for (const char* name : {"TOIMISTO-PC01", "TOIMISTO-PC02", "kirjanpito-lt", "TYÖMAA-LT01", "SRV-01"}) {
    // Seeds are Id × 31 plus the count so far, so 635531, 635532 and so on. The passed names keep
    // SRV-01 last and make it the server.
    AddWorkstation(virtanen, quint64(virtanen.Id) * 31 + virtanen.Workstations.size(), U(name));
  }
  // The server backs up at midnight sharp, with two weeks of history.
  TDemoWorkstation& server = *Workstation(virtanen.Workstations.back());
  // Only the time changes; the drawn date stays.
  server.LatestStart.setTime(QTime(0, 0));
  server.OnSchedule = true;
  server.Runs = 14;
  // Must follow AddWorkstation(): usage is spread only over machines already listed. The server
  // draws its System from the server list, so it gets five shares.
  SpreadUsage(virtanen, 0.62);

  struct TNamed {
    int Seller;
    const char* Company;
    TStatus Status;
  };
  // Ids come from NextCustomerId() in this order: 20502 to 20504 for 1005, 20201 and 20202 for
  // 1002, 20101 for 1001 and 20801 for 1008.
  const TNamed named[] = {
      {1005, "Tilitoimisto Nieminen Ky", TStatus::InUse},
      {1005, "Kuljetus Mäkelä Oy", TStatus::OutOfUse},
      {1005, "Hammaslääkäriasema Hymy Oy", TStatus::Demo},
      {1002, "Oulun Konepaja Oy", TStatus::InUse},
      {1002, "Pohjois-Suomen Kiinteistöhuolto Oy", TStatus::InUse},
      {1001, "Vendrel Oy, sisäiset varmistukset", TStatus::Partner},
      {1008, "Åbo Bokföring Ab", TStatus::InUse},
  };
  // Status is set after AddCustomer(), before the workstation loop below reads Demo and Disabled.
  // That loop gives demos the demo licence and one workstation.
  for (const TNamed& n : named) {
    TDemoSeller& seller = *Seller(n.Seller);
    const int id = NextCustomerId(seller);
    TDemoCustomer& c = AddCustomer(seller, id, quint64(id), U(n.Company));
    c.Disabled = n.Status == TStatus::OutOfUse;
    c.Demo = n.Status == TStatus::Demo;
    c.Partner = n.Status == TStatus::Partner;
  }
  // The service's own backups: the large licence of the BRONTAL demo user's seller, with groups.
  for (const int id : Seller(1001)->Customers) {
    TDemoCustomer& c = *Customer(id);
    // Names built from the tables never start with this text, so only the named customer 20101
    // gets the larger licence.
    if (!c.Company.startsWith(QStringLiteral("Vendrel Oy"))) continue;
    c.LicenceType = LicenceDisplay(QStringLiteral("100G"));
    c.CapacityBytes = LicenceCapacity(c.LicenceType);
  }
  // An older record whose note separators the service stored as "?".
  Customer(20502)->Note = NoteForm({QStringLiteral("Tilinpäätösaineisto varmistetaan erikseen."),
                                    QStringLiteral("Yhteyshenkilö: Leena Nieminen")})
                              .replace(QChar(0x00B6), u'?');

  for (const TSellerSeed& seed : kSellers) {
    TDemoSeller& seller = *Seller(seed.Id);
    // The status cycle counts from the first made-up customer, not from the seller's total, so
    // named customers do not shift it.
    for (int i = 0; i < seed.Customers; ++i) {
      const int id = NextCustomerId(seller);
      TDemoCustomer& c = AddCustomer(seller, id, quint64(id));
      c.Disabled = StatusOf(i) == TStatus::OutOfUse;
      c.Demo = StatusOf(i) == TStatus::Demo;
    }
  }

  // Seller by seller, so that workstation identifiers do not depend on the hash order.
  for (int id : CustomersInOrder()) {
    TDemoCustomer& c = *Customer(id);
    // Skips 20501, whose workstations and usage were set above.
    if (!c.Workstations.empty()) continue;
    TRng r(quint64(id) * 7 + 3);
    if (c.Demo) {
      c.LicenceType = LicenceDisplay(U(kDemoLicence));
      c.CapacityBytes = LicenceCapacity(c.LicenceType);
    }
    // A disabled customer can get no workstations. SpreadUsage() then does nothing.
    const int count = c.Demo ? 1 : c.Disabled ? r.Below(3) : r.Between(1, 5);
    for (int i = 0; i < count; ++i) AddWorkstation(c, r.Next());
    // Now and then a licence runs over its capacity.
    const double share = c.Demo        ? 0.05
                         : c.Disabled  ? 0.2
                         : r.Chance(8) ? 1.15
                                       : 0.15 + 0.75 * r.Below(100) / 100.0;
    SpreadUsage(c, share);
  }
}

void TDemoDirectory::Grow(const TDemoSize& size) {
  // A zero or negative seller count leaves the directory as it is.
  if (size.Sellers <= 0) return;
  // Adds sellers from 1011 upward until the count is reached. If the directory already has that
  // many, nothing is added.
  for (int id = 1011; int(sellers_.size()) < size.Sellers; ++id) {
    if (!Seller(id)) AddSeller(id, quint64(id));
  }
  // Room is reserved for the full target counts, with negative per-seller values taken as zero.
  const std::size_t customers = std::size_t(size.Sellers) * std::size_t(std::max(size.CustomersPerSeller, 0));
  customers_.reserve(customers);
  workstations_.reserve(customers * std::size_t(std::max(size.WorkstationsPerCustomer, 0)));
  for (auto& [sellerId, seller] : sellers_) {
    // Starting from the current count continues StatusOf()'s cycle. Example: seller 1005 with 9
    // customers and a target of 12 adds 20510 to 20512 with indices 9 to 11. Index 9 makes 20510 a
    // demo.
    for (int i = int(seller.Customers.size()); i < size.CustomersPerSeller; ++i) {
      const int id = NextCustomerId(seller);
      TDemoCustomer& c = AddCustomer(seller, id, quint64(id) * 2654435761u);
      c.Disabled = StatusOf(i) == TStatus::OutOfUse;
      c.Demo = StatusOf(i) == TStatus::Demo;
    }
  }
  for (int id : CustomersInOrder()) {
    TDemoCustomer& c = *Customer(id);
    // Customers already at the target keep their workstations and usage.
    if (int(c.Workstations.size()) >= size.WorkstationsPerCustomer) continue;
    TRng r(quint64(id) * 11 + 5);
    while (int(c.Workstations.size()) < size.WorkstationsPerCustomer) AddWorkstation(c, r.Next());
    // Usage is spread again over every workstation, the seeded ones included, so earlier shares
    // such as 20501's 0.62 are replaced.
    SpreadUsage(c, c.Disabled ? 0.2 : 0.15 + 0.75 * r.Below(100) / 100.0);
  }
}

}  // namespace tallimo::demo
