# Texts that are settings of the build rather than of the code: the About box lines that name
# the product family, the maker, the developer and the contacts, and the version block's company
# and legal fields. Override any of them with -D on the cmake command line.
set(NQL_ABOUT_FAMILY "NQL Filters (c) 2005-2006" CACHE STRING "About line 1: product family and years")
set(NQL_ABOUT_MAKER "Made for NQL designers" CACHE STRING "About line 2: the maker the plug-ins are made for")
set(NQL_ABOUT_DEVELOPER "Developed by the NQL team" CACHE STRING "About line 5: developer's credit")
set(NQL_ABOUT_WEBSITE "https://nql.example.org" CACHE STRING "About line 6: web site")
set(NQL_ABOUT_EMAIL "support@nql.example.org" CACHE STRING "About line 7: support e-mail")
set(NQL_COMPANY_NAME "NQL" CACHE STRING "Version block: CompanyName")
set(NQL_LEGAL_COPYRIGHT "Copyright (c) 2006 NQL" CACHE STRING "Version block: LegalCopyright")
set(NQL_LEGAL_TRADEMARKS "" CACHE STRING "Version block: LegalTrademarks")

set(NQL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/resources/build_settings.h.in
               ${NQL_GENERATED_DIR}/build_settings.h @ONLY)
