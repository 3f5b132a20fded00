/* Window and control style bits used by the resource scripts. The scripts are compiled without
   any platform header, so the few values they need are declared here under this project's own
   names; the numbers are those of the compiled resource format. */
#ifndef NQL_RC_CONSTANTS_H
#define NQL_RC_CONSTANTS_H

/* Language of every resource: English (United States), primary 0x09, sub-language 0x01. */
#define NQL_LANG_PRIMARY 0x09
#define NQL_LANG_SUB 0x01

/* Window styles of a dialog frame. */
#define NQL_WINDOW_POPUP 0x80000000L
#define NQL_WINDOW_CAPTION 0x00C00000L
#define NQL_WINDOW_SYSMENU 0x00080000L
#define NQL_DIALOG_MODALFRAME 0x0080L

/* Static control styles. */
#define NQL_STATIC_BLACKFRAME 0x0007L

/* Version block fields: a 32-bit library, no special file flags. */
#define NQL_VERSION_FLAGS_MASK 0x3FL
#define NQL_VERSION_OS_WIN32 0x00040004L
#define NQL_VERSION_TYPE_LIBRARY 0x2L

/* Plug-in property list: four-character codes stored as 32-bit integers, first character most
   significant, so they land byte-reversed in the little-endian resource. */
#define NQL_CODE_ADBE 0x41444245L /* 'ADBE' */
#define NQL_CODE_KIND 0x6B696E64L /* 'kind' */
#define NQL_CODE_SPEA 0x53504541L /* 'SPEA' */
#define NQL_CODE_IVRS 0x69767273L /* 'ivrs' */
#define NQL_CODE_WX86 0x77783836L /* 'wx86' */

#endif
