#pragma once
// The one start-up call of the generator's core: registrations of its classes (report, page,
// bands, groups, preview user data, object kinds) and the band captions. Calling it again does
// nothing. It sits above every folder of the core (the barcode objects included).
namespace auxreport {

void prInitReportCore();

} // namespace auxreport
