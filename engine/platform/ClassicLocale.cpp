/*
 * The constructor makes a "C" locale and puts it in force for the calling thread alone; the
 * destructor, which must run on that same thread, puts the previous locale back before freeing
 * this one, as a locale in use must not be freed.
 */
#include "engine/platform/ClassicLocale.h"

#if defined(__unix__) || defined(__APPLE__)
#include <clocale>
#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif
#define PLINTOR_THREAD_LOCALE 1
#endif

namespace Engine {

#ifdef PLINTOR_THREAD_LOCALE

ClassicLocale::ClassicLocale() {
    locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (!classic) return; // out of memory: the thread follows the process, as before
    m_locale = classic;
    m_previous = uselocale(classic);
}

ClassicLocale::~ClassicLocale() {
    if (!m_locale) return;
    uselocale(static_cast<locale_t>(m_previous));
    freelocale(static_cast<locale_t>(m_locale));
}

#else

ClassicLocale::ClassicLocale() = default;
ClassicLocale::~ClassicLocale() = default;

#endif

} // namespace Engine
