// Fixed settings of the build: the maker's contact data, the fax recipient lines and the
// help page. The maker and the author are fictitious; addresses use reserved example domains.
#pragma once

namespace settings {

inline constexpr const char* product_name = "Skarvel";

inline constexpr const char* company_name = "Chłodtech Automatyka Sp. z o.o.";
inline constexpr const char* company_contact_person = "inż. Jan Przykładowy";

inline constexpr const char* order_contact_address = "zamowienia@example.com";
inline constexpr const char* author_contact_address = "autor@example.org";
inline constexpr const char* company_contact_address = "biuro@example.com";
inline constexpr const char* company_web_address = "https://www.example.com";
inline constexpr const char* help_page_path = "help/index.html";

inline constexpr const char* order_recipient_name = "Chłodtech Automatyka Sp. z o.o., inż. Jan Przykładowy";
inline constexpr const char* order_recipient_street = "ul. Mroźna 7";
inline constexpr const char* order_recipient_town = "30-001 Kraków";
inline constexpr const char* order_contact_phone = "(0-12) 345 67 89";
inline constexpr const char* order_contact_fax = "(0-12) 345 67 90";

inline constexpr const char* author_name = "Piotr Testowy";
inline constexpr const char* author_year = "2026";

} // namespace settings
