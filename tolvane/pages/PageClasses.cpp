/*
 * Enters the device page classes in the global class registry, each under its ProgID and class id
 * together with a function that makes an instance. registerPageClasses names the classes, and the
 * Register template reads from each one what the registry needs. No page is created here; that
 * happens when a registered function is called. The list therefore has to run before a page is
 * requested from the registry by one of these ids.
 */
#include "platform/core/ClassRegistry.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"
#include "tolvane/pages/info/Service_Info.h"
#include "tolvane/pages/info/anzeige.h"
#include "tolvane/pages/info/geraeteinfo.h"
#include "tolvane/pages/info/graphic_page.h"
#include "tolvane/pages/info/io_HART_A.h"
#include "tolvane/pages/info/io_HART_C.h"
#include "tolvane/pages/info/messwertseite_1.h"
#include "tolvane/pages/info/messwertseite_2.h"
#include "tolvane/pages/outputs/frequenzausgang_a.h"
#include "tolvane/pages/outputs/frequenzausgang_b.h"
#include "tolvane/pages/outputs/frequenzausgang_d.h"
#include "tolvane/pages/outputs/pulsausgang_a.h"
#include "tolvane/pages/outputs/pulsausgang_b.h"
#include "tolvane/pages/outputs/pulsausgang_d.h"
#include "tolvane/pages/outputs/stromausgang_a.h"
#include "tolvane/pages/outputs/stromausgang_b.h"
#include "tolvane/pages/outputs/stromausgang_c.h"
#include "tolvane/pages/samples/ctlExample1.h"
#include "tolvane/pages/samples/ctlExample2.h"
#include "tolvane/pages/samples/ctlSimulation.h"
#include "tolvane/pages/setup/corvex.h"
#include "tolvane/pages/setup/filter_prozesseingang.h"
#include "tolvane/pages/setup/hardware.h"
#include "tolvane/pages/setup/hart.h"
#include "tolvane/pages/setup/information.h"
#include "tolvane/pages/setup/kalibrierung.h"
#include "tolvane/pages/setup/no_contents.h"
#include "tolvane/pages/setup/quick_setup.h"
#include "tolvane/pages/setup/selbsttest.h"
#include "tolvane/pages/service/Password.h"
#include "tolvane/pages/service/einheiten.h"
#include "tolvane/pages/service/service_parameters.h"
#include "tolvane/pages/service/sonderfunktionen.h"
#include "tolvane/pages/switching/grenzwertschalter_a.h"
#include "tolvane/pages/switching/grenzwertschalter_b.h"
#include "tolvane/pages/switching/grenzwertschalter_c.h"
#include "tolvane/pages/switching/grenzwertschalter_d.h"
#include "tolvane/pages/switching/statusausgang_a.h"
#include "tolvane/pages/switching/statusausgang_b.h"
#include "tolvane/pages/switching/statusausgang_c.h"
#include "tolvane/pages/switching/statusausgang_d.h"
#include "tolvane/pages/switching/steuereingang_a.h"
#include "tolvane/pages/switching/steuereingang_b.h"
#include "tolvane/pages/switching/zaehler_1.h"
#include "tolvane/pages/switching/zaehler_2.h"
#include "tolvane/pages/switching/zaehler_3.h"
#include "tolvane/pages/switching/zaehler__1.h"

namespace tolvane {

namespace {

// Works for a class that offers kProgId, kClsid and a static Make(); one that lacks any of them
// fails to compile at its line in the list. No common base class is needed for this.
template <typename T>
void Register()
{
    // The class id text is parsed at registration and the result dereferenced at once, so kClsid
    // has to be a well-formed GUID string. The lambda captures nothing and calls a static method,
    // which lets the registry keep it after this function has returned.
    platform::ClassRegistry::Global().Register(T::kProgId, *platform::Guid::Parse(T::kClsid),
                                               [] { return T::Make(); });
}

}  // namespace

// A new page needs both its header above and a line here. With the line left out the program still
// builds, but this function gives the registry no entry for that page. Nothing remembers an
// earlier call, so a second call would register the whole list again.
void registerPageClasses()
{
    Register<ctlExample1>();
    Register<ctlExample2>();
    Register<ctlSimulation>();
    // Root, quick setup, no contents, sensor, hardware and HART pages.
    Register<corvex>();
    Register<quick_setup>();
    Register<no_contents>();
    Register<kalibrierung>();
    Register<filter_prozesseingang>();
    Register<selbsttest>();
    Register<information>();
    Register<hardware>();
    Register<hart>();
    // Device and service information, local display, display measuring and HART variable pages.
    Register<geraeteinfo>();
    Register<Service_Info>();
    Register<anzeige>();
    Register<graphic_page>();
    Register<messwertseite_1>();
    Register<messwertseite_2>();
    Register<io_HART_A>();
    Register<io_HART_C>();
    // Units, special functions, service parameters and service access
    Register<einheiten>();
    Register<sonderfunktionen>();
    Register<service_parameters>();
    Register<Password>();
    // Output pages
    Register<stromausgang_a>();
    Register<stromausgang_b>();
    Register<stromausgang_c>();
    // Frequency and pulse output pages
    Register<frequenzausgang_a>();
    Register<frequenzausgang_b>();
    // The frequency and pulse pages come as a, b and d, whereas the current output pages above are
    // a, b and c. Each letter is a class with its own header, so a line can't be derived from its
    // neighbour by counting on.
    Register<frequenzausgang_d>();
    Register<pulsausgang_a>();
    Register<pulsausgang_b>();
    Register<pulsausgang_d>();
    // Status output, limit switch, control input and counter pages
    Register<statusausgang_a>();
    Register<statusausgang_b>();
    Register<statusausgang_c>();
    Register<statusausgang_d>();
    Register<grenzwertschalter_a>();
    Register<grenzwertschalter_b>();
    Register<grenzwertschalter_c>();
    Register<grenzwertschalter_d>();
    Register<steuereingang_a>();
    Register<steuereingang_b>();
    Register<zaehler_1>();
    // Two underscores: this is a different class from zaehler_1 in the line before, with a header
    // of its own. Both lines are needed.
    Register<zaehler__1>();
    Register<zaehler_2>();
    Register<zaehler_3>();
}

}  // namespace tolvane
