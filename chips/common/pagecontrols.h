#pragma once

// The derived controls of the command pages, by name: fields (txt), drop-down
// lists (cbo) and labels (lbl) that the page kinds declare and their handlers
// read and write. Code names them through these constants, so that a misspelt
// name does not compile; the texts are the names the widgets carry and that
// scenario files use. A page's hex field and bit boxes are named from its
// command's declaration (txt and chk before its control stem).
namespace Controls {

inline constexpr char cboAFCAuto[] = "cboAFCAuto";
inline constexpr char cboAFC_RL[] = "cboAFC_RL";
inline constexpr char cboBandSelect[] = "cboBandSelect";
inline constexpr char cboCapSelect[] = "cboCapSelect";
inline constexpr char cboClockOutput[] = "cboClockOutput";
inline constexpr char cboClockSlewRate[] = "cboClockSlewRate";
inline constexpr char cboDatafilter[] = "cboDatafilter";
inline constexpr char cboFIFOStart[] = "cboFIFOStart";
inline constexpr char cboLNAGain[] = "cboLNAGain";
inline constexpr char cboPLL[] = "cboPLL";
inline constexpr char cboPLLBW[] = "cboPLLBW";
inline constexpr char cboRSSIThreshold[] = "cboRSSIThreshold";
inline constexpr char cboReceiverBW[] = "cboReceiverBW";
inline constexpr char cboTXPower[] = "cboTXPower";
inline constexpr char cboVDIOutput[] = "cboVDIOutput";
inline constexpr char cboVDITime[] = "cboVDITime";
inline constexpr char lblAFCDeviation[] = "lblAFCDeviation";
inline constexpr char lblAFCband[] = "lblAFCband";
inline constexpr char lblAFCfres[] = "lblAFCfres";
inline constexpr char lblDutyCycle[] = "lblDutyCycle";
inline constexpr char lblFrequencyBand[] = "lblFrequencyBand";
inline constexpr char lblWakeUpT[] = "lblWakeUpT";
inline constexpr char lbldfsk[] = "lbldfsk";
inline constexpr char txtBandSelect[] = "txtBandSelect";
inline constexpr char txtBitrate[] = "txtBitrate";
inline constexpr char txtCapSelect[] = "txtCapSelect";
inline constexpr char txtCenterFrequency[] = "txtCenterFrequency";
inline constexpr char txtDQDThreshold[] = "txtDQDThreshold";
inline constexpr char txtDutyCycleD[] = "txtDutyCycleD";
inline constexpr char txtFIFOLevel[] = "txtFIFOLevel";
inline constexpr char txtLowBattV[] = "txtLowBattV";
inline constexpr char txtParamF[] = "txtParamF";
inline constexpr char txtParamR[] = "txtParamR";
inline constexpr char txtSleepD[] = "txtSleepD";
inline constexpr char txtSynchronPattern[] = "txtSynchronPattern";
inline constexpr char txtWakeUpM[] = "txtWakeUpM";
inline constexpr char txtWakeUpR[] = "txtWakeUpR";

} // namespace Controls
